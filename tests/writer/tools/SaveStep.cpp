// Runs one save under the device root given and ends itself with SIGKILL just before file step STEP, as a
// power cut or kill -9 would; exits 3 if the save finished without reaching that step. With "copy", every
// hard link is refused as across devices, so that entries are carried by copying. The previous theme must
// be in place already; the theme saved is the writer tests' sample theme.

#include "model/ThemePropertyList.h"
#include "platform/core/Paths.h"
#include "tests/support/StepGate.h"
#include "tests/writer/SampleThemes.h"
#include "writer/PreparedTheme.h"
#include "writer/ThemeFolderWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 4 || (std::string_view(argv[3]) != "link" && std::string_view(argv[3]) != "copy")) {
        std::fprintf(stderr, "usage: %s DEVICE_ROOT STEP link|copy\n", argv[0]);
        return 2;
    }
    core::Paths::configure(argv[1], argv[1]);
    const std::size_t killAt = std::strtoul(argv[2], nullptr, 10);
    const bool copy = std::string_view(argv[3]) == "copy";
    auto theme = tintwright::PreparedTheme::prepare(tintwright::ThemePropertyList::fixedEntries(),
        writer_test::sampleRecords(), tintwright::ThemeLocations::current());

    auto kill = testsupport::StepGate::killAt(killAt);
    testsupport::StepGate gate([&](std::size_t index, const testsupport::TakenStep& step) {
        kill(index, step);
        return copy && step.step == testsupport::Step::Link ? EXDEV : 0;
    });
    tintwright::ThemeFolderWriter::write(theme);
    return 3;
}
