#!/bin/sh
# liesmich_commands_test.sh TEXT PROGRAM_DIR EMULATOR...: runs every command
# of the Windows text TEXT as it is written there, in the Windows console's
# cmd.exe under EMULATOR (Wine), in a folder holding the programs, as the
# text tells its reader to: those on indented lines of their own and those
# its prose names. Each line goes into a batch file as it stands, so that
# cmd.exe reads its quotes as typed. Each must end with status 0 and print
# something. Wine brings no PowerShell: the .\name.exe form, which
# PowerShell needs, runs in cmd.exe too, which takes it alike.
set -eu
text=$1
programs=$2
shift 2
. "$(dirname "$0")/../support/documents.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$programs/quimo-cup.exe" "$programs/quimo-cup-replay.exe" "$work/"

tr -d '\r' <"$text" >"$work/text"
command='^  *\(\(\.\\\)\{0,1\}quimo-cup[-a-z]*\.exe.*\)$'
{
    sed -n "s/$command/\\1/p" "$work/text"
    grep -v "$command" "$work/text" | windows_commands
} | sort -u >"$work/commands"
[ -s "$work/commands" ] || {
    echo "$text shows no commands"
    exit 1
}
failed=0
while IFS= read -r cmd; do
    code=0
    printf '@echo off\r\n%s\r\nexit /b %%errorlevel%%\r\n' "$cmd" >"$work/run.bat"
    (cd "$work" && "$@" cmd /c run.bat </dev/null >"$work/out" 2>&1) || code=$?
    if [ "$code" -ne 0 ] || [ ! -s "$work/out" ]; then
        echo "\"$cmd\" ends with status $code under Wine's cmd.exe: $(head -3 "$work/out")"
        failed=1
    else
        echo "ran under Wine's cmd.exe: $cmd"
    fi
done <"$work/commands"
exit "$failed"
