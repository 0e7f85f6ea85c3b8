// SPDX-License-Identifier: GPL-3.0-or-later
// A harness without libFuzzer: runs LLVMFuzzerTestOneInput once on each file named, and on each
// file of each folder named, so that the ordinary build tests every reader over its corpus.
// A fault shows as the sanitizers' report, a crash, an input that takes more than kMostMegabytes
// of memory, or the test's timeout.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// What a reader may take for one input, as libFuzzer's own limit of memory does.
constexpr long kMostMegabytes = 2048;

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv) {
#ifndef __SANITIZE_ADDRESS__
    // A reader that swells fails here before it can take the machine's memory (the sanitizers
    // reserve far more address space than they use, so there only the peak is checked).
    const rlimit most{rlim_t{2} * kMostMegabytes << 20, rlim_t{2} * kMostMegabytes << 20};
    setrlimit(RLIMIT_AS, &most);
#endif
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else {
            inputs.emplace_back(argv[i]);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& path : inputs) {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        std::fprintf(stderr, "%s\n", path.c_str());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        if (peakMegabytes() > kMostMegabytes) {
            std::fprintf(stderr, "%s took %ld MB\n", path.c_str(), peakMegabytes());
            return 1;
        }
    }
    std::fprintf(stderr, "%zu inputs\n", inputs.size());
    // A corpus that is not there tests nothing.
    return inputs.empty() ? 1 : 0;
}
