// The long differential run: every operation of the software arithmetic
// (and of the selected one, when that is the native arithmetic) against the
// x87 unit over many random and adversarial operands.
//
//   extended_differential [cases-per-operation [seed [threads]]]
//
// Prints one line per operation and implementation, and exits with status 1
// when any result differs.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "differential/differential.hpp"

#ifndef CS_HAVE_X87_REFERENCE
// With no reference there is nothing to compare, and status 0 keeps such a machine from being
// reported as a difference.
int main() {
  std::puts("no x87 unit to compare with");
  return 0;
}
#else

namespace {

using namespace cs::differential;

struct Job {
  const char* implementation;
  const Arithmetic* arithmetic;
  Operation operation;
  std::uint64_t seed;
};

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t cases = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
  // Base 0 accepts a 0x prefix, so the seed can be passed back just as the heading prints it.
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 0xD1FF;
  const unsigned threads = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 4;

  std::vector<Job> jobs;
  // Must match the reported name exactly; any other text leaves out the native jobs without a
  // message.
  const bool native_selected =
      std::strcmp(cs::extended_arithmetic_name(), "x87 long double (native)") == 0;
  for (Operation op : all_operations) {
    // Gives each operation its own operand stream. The product wraps modulo 2^64, and `add`, with
    // value 0, runs on the seed itself. The native job flips the lowest bit as well, so it sees
    // other operands than the software job.
    const auto salt = static_cast<std::uint64_t>(op) * 0x9E3779B97F4A7C15;
    jobs.push_back({"software", &software, op, seed ^ salt});
    if (native_selected) jobs.push_back({"native", &selected, op, seed ^ salt ^ 1});
  }

  std::printf("%llu cases per operation, seed %#llx, %s selected\n",
              static_cast<unsigned long long>(cases), static_cast<unsigned long long>(seed),
              cs::extended_arithmetic_name());
  std::printf("%-10s %-17s %10s %6s %8s | x87 results: %8s %8s %8s %8s %9s\n",
              "arithmetic", "operation", "cases", "diffs", "seconds", "invalid", "div-zero",
              "overflow", "NaN", "subnormal");

  std::atomic<std::size_t> next{0};
  std::atomic<std::uint64_t> total_differences{0};
  std::mutex output;
  auto worker = [&] {
    // The atomic increment hands each index to exactly one worker, and a worker stops at its first
    // index past the end. With 10 jobs and 4 workers, `next` finishes at 14.
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      const Job& job = jobs[i];
      const auto start = std::chrono::steady_clock::now();
      // Local to the job, with its own operand source, so the counts do not depend on the number
      // of threads or their timing.
      Comparison comparison(*job.arithmetic, job.operation, job.seed);
      const Report report = comparison.run(cases);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      total_differences += report.differences;
      // Held to the end of the loop body, which keeps a result line and its examples together.
      // Lines appear in the order jobs finish.
      const std::lock_guard<std::mutex> lock(output);
      auto n = [](std::uint64_t v) { return static_cast<unsigned long long>(v); };
      std::printf("%-10s %-17s %10llu %6llu %8.1f | %21llu %8llu %8llu %8llu %9llu\n",
                  job.implementation, operation_name(job.operation), n(report.cases),
                  n(report.differences), took.count(), n(report.invalid),
                  n(report.divide_by_zero), n(report.overflow), n(report.nan),
                  n(report.subnormal));
      for (const std::string& example : report.examples) std::printf("  %s\n", example.c_str());
      std::fflush(stdout);
    }
  };
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
  // The workers use the locals of main by reference, so all must end before the total is read and
  // those locals are destroyed.
  for (std::thread& t : pool) t.join();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("total differences: %llu, wall time %.1f s\n",
              static_cast<unsigned long long>(total_differences.load()), took.count());
  return total_differences == 0 ? 0 : 1;
}

#endif
