#pragma once
// What every fuzz target is: the entry an engine calls with one input, an optional set-up, and
// the few helpers the targets share to hand an input to a reader as the program would.

#include "CString.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace vfuzz {

// Once per process: a headless application (texts are measured and drawn), the C locale for
// numbers, and settings, documents and temporary files in a private folder of this run, so that
// nothing the readers write reaches the user's own.
void InitApp();
// Only the folders and the environment, for a target that makes an application of its own.
void InitEnv();

// The private folder of this run.
const std::string& RunFolder();

// Writes the input to a file of the run's folder named name (the same file for every input, so
// readers that take a path see the input under the name the program would give them).
CString InputFile(const std::uint8_t* data, std::size_t size, const char* name);

// A seed the target writes itself: bytes into the file name of folder.
void WriteSeed(const char* folder, const char* name, const std::string& bytes);

} // namespace vfuzz
