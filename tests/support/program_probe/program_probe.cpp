// A program for the tests of running programs:
//   program_probe <exit code> <report file> <delay ms> [words...]
// waits the delay, writes one report line per word ("arg:" and the word; a
// word "exists:<path>" is answered "exists:<path>:yes" or ":no"), one line
// per descriptor above the standard streams it holds ("fd:" and the
// number), then "end", and exits with the code.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  if (argc < 4) return 100;
  std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
  const std::string partial = std::string(argv[2]) + ".part";
  {
    std::ofstream report(partial, std::ios::trunc);
    for (int i = 4; i < argc; ++i) {
      const std::string word = argv[i];
      if (word.rfind("exists:", 0) == 0)
        report << word << (std::filesystem::exists(word.substr(7)) ? ":yes" : ":no") << "\n";
      else
        report << "arg:" << word << "\n";
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
      const int fd = std::atoi(entry.path().filename().c_str());
      const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
      // The listing's own descriptor, and the report being written, are the probe's.
      if (fd < 3 || target.rfind("/proc/", 0) == 0 || target.find(".part") != std::string::npos) continue;
      report << "fd:" << fd << " " << target << "\n";
    }
    report << "end\n";
  }
  std::error_code error;
  std::filesystem::rename(partial, argv[2], error);
  return std::atoi(argv[1]);
}
