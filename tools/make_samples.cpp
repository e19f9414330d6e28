#include <filesystem>
#include <fstream>
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::filesystem::create_directories(std::filesystem::path(argv[1]) / "support");
  std::ofstream(std::filesystem::path(argv[1]) / "support" / "alarm.wav");
  return 0;
}
