// Saves two different themes alternately, without end, under the device root given, so that the
// crash-safety test can kill it at any moment of a save. Prints "ready" once both themes are prepared and
// the first write is about to start, then "saved" after each save, so that the test can aim its kills.

#include "model/ThemePropertyList.h"
#include "platform/core/Paths.h"
#include "tests/writer/SampleThemes.h"
#include "writer/PreparedTheme.h"
#include "writer/ThemeFolderWriter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DEVICE_ROOT\n", argv[0]);
        return 2;
    }
    core::Paths::configure(argv[1], argv[1]);
    const tintwright::PreparedTheme themes[2] = {
        tintwright::PreparedTheme::prepare(tintwright::ThemePropertyList::fixedEntries(), writer_test::loopTheme(0),
            tintwright::ThemeLocations::current()),
        tintwright::PreparedTheme::prepare(tintwright::ThemePropertyList::fixedEntries(), writer_test::loopTheme(1),
            tintwright::ThemeLocations::current()),
    };
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (unsigned long count = 0;; ++count) {
        tintwright::SaveOutcome outcome = tintwright::ThemeFolderWriter::write(themes[count % 2]);
        if (!outcome.succeeded())
            return 1;
        std::fputs("saved\n", stdout);
        std::fflush(stdout);
    }
}
