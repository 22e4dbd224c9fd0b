#include "refusals.hpp"

#include "console.hpp"
#include "help_texts.hpp"
#include "quoted.hpp"
#include "system.hpp"

#include <cstring>

namespace {

const char range_text[] = "ungueltiger Bereich ";
const char between_text[] = " bis ";
const char option_text[] = "unbekannte Option ";

// The room left for the quoted arguments beside the program's name, texts
// of fixed_bytes in all, and the usage line: the message without its
// arguments always fits.
std::size_t room_beside(std::size_t fixed_bytes) {
    const std::size_t fixed = std::strlen(program_name) + 2 + fixed_bytes +
                              std::strlen(usage_text) + 2 * line_end_bytes;
    return fixed < message_bytes ? message_bytes - fixed : 0;
}

// Starts message with the program's name.
void start(message_text &message) {
    append_text(message, program_name);
    append_text(message, ": ");
}

// Ends message with a line end and the usage line and writes it.
int write_refusal(message_text &message) {
    append_text(message, "\n");
    append_text(message, usage_text);
    append_text(message, "\n");
    write_error(message.text, message.length);
    return 2;
}

} // namespace

int refuse(const char *complaint) {
    char text[message_bytes + 1];
    message_text message{text, sizeof text, 0};
    start(message);
    append_text(message, complaint);
    return write_refusal(message);
}

int refuse_argument(const char *subject, const char *argument,
                    const char *problem) {
    const std::size_t room =
        room_beside(std::strlen(subject) + 2 + std::strlen(problem));
    char text[message_bytes + 1];
    message_text message{text, sizeof text, 0};
    start(message);
    append_text(message, subject);
    append_quoted(message, argument, arguments_in_utf8, room);
    append_text(message, ": ");
    append_text(message, problem);
    return write_refusal(message);
}

int refuse_range(const char *from, const char *to, const char *problem) {
    // Each bound has half the room, or more when the other needs less.
    const std::size_t room =
        room_beside(std::strlen(range_text) + std::strlen(between_text) + 2 +
                    std::strlen(problem));
    const std::size_t to_needs = quoted_size(to, arguments_in_utf8, room);
    const std::size_t from_room =
        to_needs < room - room / 2 ? room - to_needs : room / 2;
    char text[message_bytes + 1];
    message_text message{text, sizeof text, 0};
    start(message);
    append_text(message, range_text);
    const std::size_t from_took =
        append_quoted(message, from, arguments_in_utf8, from_room);
    append_text(message, between_text);
    append_quoted(message, to, arguments_in_utf8, room - from_took);
    append_text(message, ": ");
    append_text(message, problem);
    return write_refusal(message);
}

int refuse_option(const char *option) {
    const std::size_t room = room_beside(std::strlen(option_text));
    char text[message_bytes + 1];
    message_text message{text, sizeof text, 0};
    start(message);
    append_text(message, option_text);
    append_quoted(message, option, arguments_in_utf8, room);
    return write_refusal(message);
}
