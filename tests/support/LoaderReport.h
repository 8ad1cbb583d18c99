#pragma once

#include <string>

namespace testsupport {

// Whether the dynamic loader's report of a run (LD_DEBUG=files, on its standard error) names the library as
// loaded: "file=/some/path/libX.so.0 [0]; needed by ...".
inline bool loaderReportNames(const std::string& report, const std::string& library)
{
    for (size_t at = report.find("file="); at != std::string::npos; at = report.find("file=", at + 1)) {
        size_t end = report.find_first_of(" \n", at);
        if (report.substr(at, end - at).find(library) != std::string::npos)
            return true;
    }
    return false;
}

}
