// A stand-in for the game that Test Level runs in the tests: it tells what it was given and does
// as the test asks, through its environment.
//   QUARVEX_FAKE_GAME_LOG     where to write its working folder, then each argument, a line each
//   QUARVEX_FAKE_GAME_KEEP    where to copy the file its first argument names (the map it plays)
//   QUARVEX_FAKE_GAME_SLEEP   seconds to play before it ends
//   QUARVEX_FAKE_GAME_STATUS  its exit status
//   QUARVEX_FAKE_GAME_LONG    how many bytes of one line, never ended, to write after the others
// It writes a line to its standard output and one to its standard error.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string Env(const char* pszName)
{
    const char* psz = std::getenv(pszName);
    return psz ? psz : "";
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::string keep = Env("QUARVEX_FAKE_GAME_KEEP"); !keep.empty() && argc > 1)
        fs::copy_file(argv[1], keep, fs::copy_options::overwrite_existing);
    // Written whole under another name first: a test that sees the log sees all of it.
    if (const std::string log = Env("QUARVEX_FAKE_GAME_LOG"); !log.empty()) {
        {
            std::ofstream out(log + ".part", std::ios::binary);
            out << fs::current_path().string() << '\n';
            for (int i = 1; i < argc; ++i)
                out << argv[i] << '\n';
        }
        fs::rename(log + ".part", log);
    }
    std::cout << "fake game: level loaded" << std::endl;
    std::cerr << "fake game: no sound card" << std::endl;
    if (const std::string chars = Env("QUARVEX_FAKE_GAME_LONG"); !chars.empty())
        std::cout << std::string(std::stoul(chars), 'x') << std::flush;
    if (const std::string sleep = Env("QUARVEX_FAKE_GAME_SLEEP"); !sleep.empty())
        std::this_thread::sleep_for(std::chrono::seconds(std::stoi(sleep)));
    const std::string status = Env("QUARVEX_FAKE_GAME_STATUS");
    return status.empty() ? 0 : std::stoi(status);
}
