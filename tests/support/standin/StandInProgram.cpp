// A stand-in for an external program such as the traffic compiler. It writes
// its working folder and its arguments, one a line, to the file named by the
// environment variable QUELLMAR_STANDIN_LOG (or "standin.log" in its working
// folder), waits QUELLMAR_STANDIN_SLEEP_MS milliseconds when given, then exits
// with the code in QUELLMAR_STANDIN_EXIT (default 0).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
    const char* log = std::getenv("QUELLMAR_STANDIN_LOG");
    std::ofstream out(log && *log ? log : "standin.log", std::ios::binary | std::ios::trunc);
    out << std::filesystem::current_path().string() << "\n";
    for (int i = 1; i < argc; ++i) out << argv[i] << "\n";
    out.close();
    if (const char* sleep = std::getenv("QUELLMAR_STANDIN_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(sleep)));
    const char* code = std::getenv("QUELLMAR_STANDIN_EXIT");
    return code ? std::atoi(code) : 0;
}
