#include "deliver/ThemePush.h"

#include "deliver/ArchiveWriter.h"
#include "deliver/ChildProcess.h"
#include "deliver/ThemePackage.h"
#include "deliver/ThemeFiles.h"
#include "model/ThemeLocations.h"

#include <fmt/format.h>

#include <sstream>

namespace tintwright {

namespace {

// The script run on the phone, as one line so that any login shell passes it to sh intact. $1 is the remote
// folder, $2 the theme's name, its folder's there. Exit statuses: 3 the folder cannot be written, 4 no
// space, 5 the theme did not arrive whole, 6 the swap failed, 7 what an earlier push left cannot be removed,
// 8 a folder of the theme there is read-only (so it could not be removed once replaced), 9 the theme
// replaced could not be removed, 10 what the push does not bring could not be kept; the reason goes to
// standard error. `unchangeable` finds, with the shell alone, a folder of the theme whose entries cannot be
// removed; the check comes before the swap, so that a theme that cannot go stays whole in its place.
// `keep` carries into the staged theme what the theme on the phone holds and the push does not bring (a
// user's sounds, images added there), as a save keeps the extras of the local theme folder: a name the push
// brings is its own and replaces the old version, a folder both have is merged, a file gets a hard link
// (a copy where none can be made), a link is copied as the link. Recursion reuses the shell's global
// variables, so the recursive call comes last in its turn of the loop.
constexpr std::string_view remoteScript =
    "dir=$1; theme=$dir/$2; aside=$dir/.$2.replaced; stage=$dir/.$2.pushing-$$; "
    "fail() { echo \"$2\" >&2; case $2 in *'No space'*|*'quota'*) exit 4;; esac; exit \"$1\"; }; "
    "unchangeable() { [ -w \"$1\" ] || { printf '%s\\n' \"$1\"; return 0; }; "
    "for e in \"$1\"/* \"$1\"/.[!.]* \"$1\"/..?*; do [ -d \"$e\" ] && [ ! -L \"$e\" ] && unchangeable \"$e\" && return 0; done; return 1; }; "
    "keep() { for e in \"$1\"/* \"$1\"/.[!.]* \"$1\"/..?*; do [ -e \"$e\" ] || [ -L \"$e\" ] || continue; t=$2/${e##*/}; "
    "if [ -d \"$e\" ] && [ ! -L \"$e\" ]; then "
    "if [ ! -e \"$t\" ] && [ ! -L \"$t\" ]; then cp -pPR -- \"$e\" \"$t\" || return 1; "
    "elif [ -d \"$t\" ] && [ ! -L \"$t\" ]; then keep \"$e\" \"$t\" || return 1; fi; "
    "elif [ ! -e \"$t\" ] && [ ! -L \"$t\" ]; then "
    "if [ -f \"$e\" ] && [ ! -L \"$e\" ]; then ln -- \"$e\" \"$t\" 2>/dev/null || cp -p -- \"$e\" \"$t\" || return 1; "
    "else cp -pPR -- \"$e\" \"$t\" || return 1; fi; fi; done; return 0; }; "
    "out=$(mkdir -p -- \"$dir\" 2>&1) || fail 3 \"$out\"; "
    "if [ ! -e \"$theme\" ] && [ ! -L \"$theme\" ] && [ -d \"$aside\" ]; then mv -- \"$aside\" \"$theme\" || exit 6; fi; "
    "out=$(rm -rf -- \"$aside\" \"$dir\"/.\"$2\".pushing-* 2>&1) || fail 7 \"$out\"; "
    "out=$(mkdir -- \"$stage\" 2>&1) || fail 3 \"$out\"; "
    "out=$(cd -- \"$stage\" && tar -xof - 2>&1) || { rm -rf -- \"$stage\"; fail 5 \"$out\"; }; "
    "[ -f \"$stage/complete\" ] && [ -d \"$stage/theme\" ] || { rm -rf -- \"$stage\"; fail 5 'the stream ended early'; }; "
    "if [ -d \"$theme\" ] && [ ! -L \"$theme\" ] && out=$(unchangeable \"$theme\"); then rm -rf -- \"$stage\"; fail 8 \"$out\"; fi; "
    "if [ -d \"$theme\" ] && [ ! -L \"$theme\" ]; then out=$(keep \"$theme\" \"$stage/theme\" 2>&1) || { rm -rf -- \"$stage\"; fail 10 \"$out\"; }; fi; "
    "trap '' HUP INT TERM PIPE; "
    "if [ -e \"$theme\" ] || [ -L \"$theme\" ]; then "
    "out=$(mv -- \"$theme\" \"$aside\" 2>&1) || { rm -rf -- \"$stage\"; fail 6 \"$out\"; }; fi; "
    "out=$(mv -- \"$stage/theme\" \"$theme\" 2>&1) || { mv -- \"$aside\" \"$theme\"; rm -rf -- \"$stage\"; fail 6 \"$out\"; }; "
    "rm -rf -- \"$stage\"; out=$(rm -rf -- \"$aside\" 2>&1) || fail 9 \"$out\"";

// The tar stream: the theme folder as "theme/", then the entry "complete", by which the phone knows that
// nothing was cut off.
core::Result<std::string> themeStream(const std::vector<ThemeFile>& theme)
{
    ArchiveWriter archive(ArchiveWriter::Format::Tar);
    ThemePackage::addTheme(archive, "theme", theme);
    archive.addFile("complete", "", 0644);
    return archive.finish();
}

// The options that say how ssh reaches the phone, each as given.
std::vector<std::string> connectionOptions(const PushTarget& target)
{
    std::vector<std::string> options;
    if (target.port) {
        options.push_back("-p");
        options.push_back(std::to_string(*target.port));
    }
    if (target.identity) {
        options.push_back("-i");
        options.push_back(target.identity->string());
    }
    for (const auto& option : target.sshOptions) {
        options.push_back("-o");
        options.push_back(option);
    }
    options.push_back("-l");
    options.push_back(target.user);
    return options;
}

// Whether the user's options or ssh configuration give a connect timeout, as ssh itself reads them
// (`ssh -G` prints the configuration it would use; "none" when nothing sets it). Without one, an address
// that never answers would keep the push waiting for minutes.
bool setsConnectTimeout(const PushTarget& target)
{
    std::vector<std::string> arguments { "ssh", "-G" };
    auto options = connectionOptions(target);
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back("--");
    arguments.push_back(target.host);
    // An ssh that cannot tell sets none, as far as the push can know.
    auto outcome = ChildProcess::run(arguments, "", true);
    if (!outcome.ok() || outcome->exitStatus != 0)
        return false;
    std::istringstream lines(outcome->standardOutput);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("connecttimeout "))
            return line != "connecttimeout none";
    }
    return false;
}

std::vector<std::string> sshArguments(const PushTarget& target, std::string_view themeName)
{
    std::vector<std::string> arguments { "ssh", "-T" };
    auto options = connectionOptions(target);
    arguments.insert(arguments.end(), options.begin(), options.end());
    if (!setsConnectTimeout(target)) {
        arguments.push_back("-o");
        arguments.push_back(fmt::format("ConnectTimeout={}", PushTarget::defaultConnectTimeout));
    }
    // After "--", a host name that starts with "-" cannot be taken for an option.
    arguments.push_back("--");
    arguments.push_back(target.host);
    arguments.push_back(fmt::format("sh -c {} tintwright-push {} {}", ThemePush::shellQuoted(remoteScript),
        ThemePush::shellQuoted(target.remoteFolder), ThemePush::shellQuoted(themeName)));
    return arguments;
}

// ssh's last line of complaint, without the noise before it.
std::string lastLine(std::string_view text)
{
    // Trailing line ends go first, or the last line would come out empty. "Warning\r\nConnection
    // refused\r\n" gives "Connection refused".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    auto start = text.rfind('\n');
    return std::string(start == std::string_view::npos ? text : text.substr(start + 1));
}

// Whether at least one of the phrases occurs in the text, compared exactly, including case.
bool mentions(std::string_view text, std::initializer_list<std::string_view> phrases)
{
    for (auto phrase : phrases) {
        if (text.find(phrase) != std::string_view::npos)
            return true;
    }
    return false;
}

core::Failure failure(const PushTarget& target, const ChildProcess::Outcome& outcome)
{
    const auto& said = outcome.standardError;
    auto reason = lastLine(said);
    if (outcome.signal)
        return core::Failure(fmt::format("ssh was stopped by signal {}; the theme on {} is as it was", outcome.signal, target.host));
    switch (outcome.exitStatus) {
    case 3:
        return core::Failure(fmt::format("The folder {} on {} is not writable: {}", target.remoteFolder, target.host, reason));
    case 4:
        return core::Failure(fmt::format("No space left on {} for the theme; the theme there is as it was", target.host));
    case 5:
        return core::Failure(fmt::format("The theme did not arrive whole on {} ({}); the theme there is as it was", target.host, reason));
    case 6:
        return core::Failure(fmt::format("Could not put the theme in place on {}: {}", target.host, reason));
    case 7:
        return core::Failure(fmt::format("What an earlier push left on {} cannot be removed ({}); the theme there is as it was",
            target.host, reason));
    case 8:
        return core::Failure(fmt::format("The theme on {} cannot be replaced: its folder {} is read-only; the theme there is as it was",
            target.host, reason));
    case 9:
        return core::Failure(fmt::format("The theme is in place on {}, but the one it replaced cannot be removed: {}", target.host, reason));
    case 10:
        return core::Failure(fmt::format("What the theme on {} holds beyond what the push brings could not be kept ({}); "
                                          "the theme there is as it was",
            target.host, reason));
    case 255:
        break;
    default:
        return core::Failure(fmt::format("The push failed on {} (status {}): {}", target.host, outcome.exitStatus, reason));
    }
    if (mentions(said, { "Permission denied", "Too many authentication failures" }))
        return core::Failure(fmt::format("{}@{} refused the authentication: {}", target.user, target.host, reason));
    if (mentions(said, { "REMOTE HOST IDENTIFICATION HAS CHANGED", "No matching host key" }))
        return core::Failure(fmt::format("The host key of {} could not be verified: {}", target.host, reason));
    // A key ssh has never seen: a phone not met before, whose key the user may take on first use.
    if (mentions(said, { "Host key verification failed" }))
        return core::Failure(fmt::format("The host key of {} could not be verified: {} (for a phone not met "
                                                   "before, --ssh-option StrictHostKeyChecking=accept-new takes its key)",
            target.host, reason));
    if (mentions(said, { "Could not resolve hostname", "Connection refused", "No route to host", "timed out",
            "Network is unreachable", "Connection closed", "Connection reset", "Name or service not known" }))
        return core::Failure(fmt::format("{} is unreachable: {}", target.host, reason));
    return core::Failure(fmt::format("ssh could not reach {}: {}", target.host, reason.empty() ? "no reason given" : reason));
}

}

PushTarget PushTarget::fromDestination(std::string_view destination)
{
    PushTarget target;
    // The last "@" splits the text, so a user name may contain one: "a@b@phone" gives user "a@b"
    // and host "phone". With no "@" the default user stays.
    auto at = destination.rfind('@');
    if (at == std::string_view::npos) {
        target.host = destination;
    } else {
        target.user = destination.substr(0, at);
        target.host = destination.substr(at + 1);
    }
    return target;
}

// Within single quotes a shell takes every character literally except the quote itself. Each quote
// therefore closes the string, adds an escaped quote and opens a new string: it's becomes
// 'it'\''s'. Empty text becomes '', which still counts as an argument.
std::string ThemePush::shellQuoted(std::string_view text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

core::Result<void> ThemePush::push(const std::filesystem::path& themeFolder, const PushTarget& target)
{
    auto theme = TRY(ThemeFiles::readSaved(themeFolder));
    auto stream = TRY(themeStream(theme));

    // The theme goes to the phone under its folder's name, which is the theme's.
    auto outcome = ChildProcess::run(sshArguments(target, themeFolder.filename().string()), stream);
    if (!outcome.ok())
        return outcome.failure().withMessage("Could not start ssh: " + outcome.failure().message());
    if (outcome->exitStatus != 0)
        return failure(target, *outcome);
    return {};
}

}
