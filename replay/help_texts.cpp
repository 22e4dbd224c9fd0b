/*
 * Holds the German texts the program shows about itself and queues the longer ones line by line.
 * The help has three parts, with the system's own seconds_hint_lines between two fixed arrays. The
 * lines are only queued here: main calls finish or flush_lines afterwards to send them out.
 * Umlauts are written as ae, oe and ue, which keeps the texts in ASCII.
 */
#include "help_texts.hpp"

#include "output_lines.hpp"
#include "seconds_hint.hpp"

// A const at namespace scope is local to its file by default; the extern declaration in
// help_texts.hpp, included above, lets other files link to it.
const char program_name[] = "quimo-cup-replay";
const char usage_text[] = "Aufruf: quimo-cup-replay ZEIT... | "
                          "--list VON BIS | --tally VON BIS | --help | "
                          "--version";
// The literals join at compile time, so QUIMO_CUP_VERSION must expand to a string literal.
const char version_text[] = "quimo-cup-replay " QUIMO_CUP_VERSION;

namespace {

const char *const help_lines[] = {
    "Aufruf: quimo-cup-replay ZEIT...",
    "       quimo-cup-replay --list MINUTE",
    "       quimo-cup-replay --list VON BIS",
    "       quimo-cup-replay --tally VON BIS",
    "       quimo-cup-replay --version",
    "",
    "Zeigt fuer jede ZEIT die Ansage eines Laufs von quimo-cup, der in dieser",
    "Sekunde seine Titelzeile ausgab: meist die Sekunde, in der er begann,",
    "spaeter nur, wenn seine Ausgabe aufgehalten wurde (Strg-S am Terminal,",
    "ein langsamer Leser einer Pipe). Die Ansage haengt von dieser Sekunde",
    "ab: eine Uhrzeit auf die Minute genau passt zu 60 Sekunden und damit",
    "zu 60 moeglichen Ansagen, die --list alle zeigt.",
    "",
    "ZEIT ist ein Datum mit Uhrzeit in der Ortszeit dieses Rechners:",
    "  quimo-cup-replay '2026-12-20 20:15:00'",
    "  quimo-cup-replay '20.12.2026 20:15'",
    "  quimo-cup-replay --list 2026-12-20T20:15",
    "Statt des Leerzeichens darf ein T stehen, die Sekunden (:SS) duerfen",
    "fehlen. Mit Z (UTC) oder +HH:MM oder -HH:MM am Ende gilt dieser Abstand",
    "zu UTC, etwa fuer eine Uhrzeit, die es beim Zurueckstellen der Uhr",
    "zweimal gibt: 2026-10-25T02:30:00+02:00. Am Terminal nennt eine Zeile",
    "auf der Fehlerausgabe, welcher Augenblick aus einer Ortszeit wurde.",
    "",
    "ZEIT kann auch die Zahl der ganzen Sekunden seit 1970-01-01 00:00:00",
    "UTC sein, nur mit Ziffern geschrieben, von 0 bis 9223372036854775807.",
};

// After the lines of this system's way to the seconds.
const char *const help_option_lines[] = {
    "",
    "--list zeigt fuer jede Sekunde der MINUTE, einer ZEIT ohne :SS, oder von",
    "VON bis BIS (beide eingeschlossen) eine Zeile: die Sekundenzahl, die",
    "Ortszeit mit ihrem Abstand zu UTC und die Ansage, durch Tabulatoren",
    "getrennt.",
    "",
    "--tally zaehlt fuer jede Sekunde von VON bis BIS (beide eingeschlossen),",
    "welche Ansage sie ergibt, und zeigt Anzahl und Anteil in Prozent jeder",
    "Paarung, jedes Namens und jedes Platzes, dann die Zahl der Sekunden.",
    "Alle 2147483648 verschiedenen Startwerte zaehlt:",
    "  quimo-cup-replay --tally 0 2147483647",
    "",
    "--version zeigt die Version des Programms.",
};

// Shown when the program has a console window of its own, which closes as
// soon as it ends: whole in a window of 80 columns and 25 rows.
const char *const console_window_lines[] = {
    "quimo-cup-replay zeigt die Ansage, die quimo-cup in einer Sekunde "
    "gezogen hat,",
    "und zaehlt die Ansagen ganzer Zeitraeume. Es erwartet Datum und Uhrzeit "
    "in",
    "einer Eingabeaufforderung: im Explorer in die Adresszeile dieses Ordners "
    "cmd",
    "schreiben und die Eingabetaste druecken. Dort zeigt etwa",
    "",
    "  quimo-cup-replay \"20.12.2026 20:15\"",
    "",
    "die Ansage eines Laufs, der am 20.12.2026 um 20:15:00 Uhr Ortszeit "
    "begann,",
    "",
    "  quimo-cup-replay --list \"20.12.2026 20:15\"",
    "",
    "die 60 Ansagen dieser Minute und",
    "",
    "  quimo-cup-replay --help",
    "",
    "alles Weitere.",
    "",
    "Zum Schliessen des Fensters die Eingabetaste druecken.",
};

} // namespace

void queue_help() {
    for (const char *line : help_lines)
        queue_line(line);
    // Unlike the arrays here, this one is walked to a null pointer, which must end it.
    for (const char *const *line = seconds_hint_lines; *line; ++line)
        queue_line(*line);
    // The tally example covers 2^31 seconds because bit 31 of a seed never reaches an output:
    // output_of takes bits 16 to 30, and multiplying and adding carry only upwards.
    for (const char *line : help_option_lines)
        queue_line(line);
}

// Neighbouring literals with no comma between them form one line, so a dropped comma would merge
// two of the 18. main flushes the queue before it waits in skip_line, or the closing prompt could
// stay unseen.
void queue_console_window_text() {
    for (const char *line : console_window_lines)
        queue_line(line);
}
