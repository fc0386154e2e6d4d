// A stand-in for an external program such as the traffic compiler. It writes
// its working folder and its arguments, one a line, to the file named by the
// environment variable QUELLMAR_STANDIN_LOG (or "standin.log" in its working
// folder), waits QUELLMAR_STANDIN_SLEEP_MS milliseconds when given, then exits
// with the code in QUELLMAR_STANDIN_EXIT (default 0).
//
// For runs of the compiler it can also:
// - QUELLMAR_STANDIN_APPEND=1: add to the log instead of replacing it (several runs);
// - QUELLMAR_STANDIN_LIST=<file>: add the names of the files in its working
//   folder, sorted, one a line, then a line "--" (what it found to compile);
// - QUELLMAR_STANDIN_WRITE=<file>: write that file, as a compile writes its
//   traffic file (a relative name lands in the working folder);
// - QUELLMAR_STANDIN_FAIL_ON=<text>: use the exit code only for a run whose
//   arguments contain the text, 0 for the others;
// - QUELLMAR_STANDIN_CRASH=1: end abnormally instead of exiting.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {
const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
}  // namespace

int main(int argc, char** argv) {
    const char* log = Env("QUELLMAR_STANDIN_LOG");
    const auto mode = Env("QUELLMAR_STANDIN_APPEND") ? std::ios::app : std::ios::trunc;
    std::ofstream out(log ? log : "standin.log", std::ios::binary | mode);
    out << std::filesystem::current_path().string() << "\n";
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        out << argv[i] << "\n";
        joined += argv[i];
        joined += ' ';
    }
    out.close();
    if (const char* list = Env("QUELLMAR_STANDIN_LIST")) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::ofstream listing(list, std::ios::binary | std::ios::app);
        for (const auto& n : names) listing << n << "\n";
        listing << "--\n";
    }
    if (const char* write = Env("QUELLMAR_STANDIN_WRITE")) {
        std::ofstream written(write, std::ios::binary | std::ios::trunc);
        written << "compiled\n";
    }
    if (const char* sleep = Env("QUELLMAR_STANDIN_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(sleep)));
    if (Env("QUELLMAR_STANDIN_CRASH")) std::abort();
    const char* code = std::getenv("QUELLMAR_STANDIN_EXIT");
    if (const char* failOn = Env("QUELLMAR_STANDIN_FAIL_ON"))
        if (joined.find(failOn) == std::string::npos) return 0;
    return code ? std::atoi(code) : 0;
}
