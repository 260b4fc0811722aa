// The one write of every byte (host/descriptor.hpp): a batch larger than a
// pipe holds arrives whole and in order when the descriptor is shared in
// non-blocking mode, and when signals without SA_RESTART interrupt the
// writes on the way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "host/descriptor.hpp"
#include "unit/support/pipe.hpp"

namespace cs {
namespace {

using testing::Pipe;

// Three pipes' worth of bytes, each position told apart from its
// neighbours.
std::string batch() {
  std::string bytes(3 * 65536 + 17, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
  return bytes;
}

// Reads the pipe until its writing end is closed, slowly at first, so the
// writer meets a full pipe.
std::string read_all_slowly(int fd) {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::string got;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  return got;
}

TEST(WriteAll, ANonBlockingPipeIsWaitedFor) {
  Pipe out;
  ASSERT_EQ(::fcntl(out.fds[1], F_SETFL, O_NONBLOCK), 0);
  std::string got;
  std::thread reader([&] { got = read_all_slowly(out.fds[0]); });
  const std::string bytes = batch();
  EXPECT_EQ(write_all(out.fds[1], bytes), 0);
  out.close_write();
  reader.join();
  EXPECT_EQ(got, bytes);
}

void on_signal(int) {}

TEST(WriteAll, InterruptedWritesGoOn) {
  struct sigaction action {}, previous {};
  action.sa_handler = on_signal;  // no SA_RESTART: a blocked write is cut short
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
  Pipe out;
  const pthread_t writer = ::pthread_self();
  std::string got;
  std::thread reader([&] {
    for (int i = 0; i < 20; ++i) {
      ::pthread_kill(writer, SIGUSR1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    got = read_all_slowly(out.fds[0]);
  });
  const std::string bytes = batch();
  EXPECT_EQ(write_all(out.fds[1], bytes), 0);
  out.close_write();
  reader.join();
  ::sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(got, bytes);
}

TEST(WriteAll, AFailureGivesItsErrorNumber) {
  const int bad = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(bad, 0);
  EXPECT_EQ(write_all(bad, "x"), EBADF) << "written to a descriptor open for reading";
  ::close(bad);
  EXPECT_EQ(write_all(bad, ""), 0) << "nothing to write: no call at all";
}

}  // namespace
}  // namespace cs
