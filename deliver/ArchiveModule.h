#pragma once

#include "platform/core/Result.h"

namespace tintwright {

class ArchiveBackend;

// Archives are read and written through libarchive, which brings a dozen libraries of its own (compressors,
// XML, Unicode tables, crypto) that cost every process about 2.5 ms to map at start. Only push, export and
// import use them, so libarchive lives in a module of its own, libtintwright-archive.so, loaded the first
// time an archive is read or written.
//
// The module takes no symbol from the program that loads it (it builds in what it uses), is found and
// loaded as core::Module says, from the same build as the program, and stays loaded until the process
// exits.
namespace ArchiveModule {

// The module's entry point: the backend, which lives as long as the module.
using Entry = const ArchiveBackend* (*)();
inline constexpr const char* entryName = "tintwright_archive_backend";
inline constexpr const char* fileName = "libtintwright-archive.so";

// The backend, the module loaded at the first call from any thread; when it cannot be loaded, the same
// failure on every call.
core::Result<const ArchiveBackend*> backend();

}

}
