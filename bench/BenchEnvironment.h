#pragma once

#include "model/ThemeElement.h"

#include <filesystem>
#include <string>

namespace bench {

// The program's folders and screen for one benchmark: a fresh device root under the system's temporary
// folder, the shipped resources (or a resource folder of its own holding the given catalogue beside the
// shipped images), and the 320 x 568-point screen at scale 2. Everything it made is removed when it ends.
class BenchEnvironment {
public:
    BenchEnvironment();
    // Writes `catalogueText` as the catalogue of a resource folder of its own.
    explicit BenchEnvironment(const std::string& catalogueText);
    ~BenchEnvironment();
    BenchEnvironment(const BenchEnvironment&) = delete;
    BenchEnvironment& operator=(const BenchEnvironment&) = delete;

    const std::filesystem::path& deviceRoot() const { return m_deviceRoot; }
    const std::filesystem::path& resourceFolder() const { return m_resourceFolder; }

    // The shipped resource folder of the source tree.
    static std::filesystem::path shippedResources();

    // The records of a catalogue file, as the program reads them at start.
    static tintwright::ThemeElementList catalogue(const std::filesystem::path& file);
    // The records of the catalogue in the resource folder of the environment that lives now.
    static tintwright::ThemeElementList defaultCatalogue();

private:
    void configure();

    std::filesystem::path m_folder;
    std::filesystem::path m_deviceRoot;
    std::filesystem::path m_resourceFolder;
};

}
