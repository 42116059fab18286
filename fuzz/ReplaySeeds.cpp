// Replays a fuzz target's seed corpus without libFuzzer, so that the
// targets keep compiling with the normal compiler and their seeds keep
// passing in every build. Each file named, and each file of a folder named
// (in name order), goes once through LLVMFuzzerTestOneInput, after
// LLVMFuzzerInitialize when the target has one. A crash or trap ends the
// run as it would end the fuzzer; a target answering anything but 0, a
// path that is not there or a corpus without a file fail it too, so a
// corpus that has moved away cannot pass unseen.
//
//   replay_<target> SEED_OR_FOLDER...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace fs = std::filesystem;

namespace {

bool collect(const fs::path &path, std::vector<fs::path> *seeds)
{
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        seeds->push_back(path);
        return true;
    }
    if (!fs::is_directory(path, error)) {
        std::fprintf(stderr, "replay: %s is neither a seed nor a folder of seeds\n", path.c_str());
        return false;
    }
    std::vector<fs::path> found;
    for (const fs::directory_entry &entry : fs::directory_iterator(path, error))
        if (entry.is_regular_file(error))
            found.push_back(entry.path());
    if (error) {
        std::fprintf(stderr, "replay: cannot read %s: %s\n", path.c_str(), error.message().c_str());
        return false;
    }
    std::sort(found.begin(), found.end());
    seeds->insert(seeds->end(), found.begin(), found.end());
    return true;
}

bool readAll(const fs::path &path, std::vector<std::uint8_t> *bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> seeds;
    for (int i = 1; i < argc; ++i)
        if (!collect(argv[i], &seeds))
            return 1;
    if (seeds.empty()) {
        std::fprintf(stderr, "replay: no seed to replay\n");
        return 1;
    }
    std::vector<std::uint8_t> bytes;
    for (const fs::path &seed : seeds) {
        if (!readAll(seed, &bytes)) {
            std::fprintf(stderr, "replay: cannot read %s\n", seed.c_str());
            return 1;
        }
        // Announced first: a crash names the seed that caused it.
        std::fprintf(stderr, "%s (%zu bytes)\n", seed.c_str(), bytes.size());
        if (LLVMFuzzerTestOneInput(bytes.data(), bytes.size()) != 0) {
            std::fprintf(stderr, "replay: the target refused %s\n", seed.c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "replayed %zu seeds\n", seeds.size());
    return 0;
}
