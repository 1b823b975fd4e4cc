// Benchmark of member-calc as a user runs it: the whole process spawned on the design of
// `make run` (examples/w18x50-braced-lrfd.json, fine resolution) with the shipped resources, from
// the spawn to its exit, 20 runs; the median is the figure. The goal is below 50 ms. The counter
// child_cpu_ms is the processor time the process used (user and system, from wait4): on a busy
// machine the wall time also holds the waits for a processor, this one does not.
//
// The program is the member-calc of this build (bin/member-calc beside the bench/ folder), or the
// one MEMBER_CALC_PROGRAM names, so that two builds can be compared with one benchmark.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/SourceRoot.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path Program() {
  if (const char* named = std::getenv("MEMBER_CALC_PROGRAM"); named != nullptr && *named != '\0') return named;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "member-calc";
}

void WholeProcessOnTheShippedExample(benchmark::State& state) {
  const fs::path program = Program();
  if (!fs::exists(program)) {
    state.SkipWithError(("no member-calc at " + program.string()).c_str());
    return;
  }
  const fs::path root = benchsupport::SourceRoot();
  const fs::path out = fs::temp_directory_path() / ("bench-member-calc-start-" + std::to_string(::getpid()));
  const std::string resources = "MEMBER_CALC_RESOURCES=" + (root / "resources").string();
  std::vector<std::string> arguments{program.string(), (root / "examples" / "w18x50-braced-lrfd.json").string(),
                                     "--out", out.string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment{resources};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!std::string_view(*variable).starts_with("MEMBER_CALC_RESOURCES=")) environment.emplace_back(*variable);
  }
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  // The report goes to /dev/null, as the terminal would only slow the run by its own drawing.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
      state.SkipWithError("member-calc could not be started");
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("member-calc did not pass the example (exit status not 0)");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    const auto seconds = [](const timeval& t) {
      return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    state.counters["child_cpu_ms"] = 1e3 * (seconds(usage.ru_utime) + seconds(usage.ru_stime));
  }
  posix_spawn_file_actions_destroy(&actions);
  fs::remove_all(out);
}
BENCHMARK(WholeProcessOnTheShippedExample)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
