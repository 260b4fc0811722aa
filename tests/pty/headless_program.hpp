// The built program without a controlling terminal (as under setsid), its
// standard input a pipe fed with the given bytes, its standard output sent
// where a test asks.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "test_texts.hpp"

namespace cs::pty {

// Where standard output goes.
enum class Target { file, full_device, reader_gone, closed };

struct Ended {
  int wait_status = 0;
  std::string out;  // what reached standard output, for Target::file
  std::string err;  // standard error
};

// The program without a controlling terminal (as under setsid): `input`
// on standard input, standard output to `target`.
inline Ended run_headless(const std::vector<std::string>& args, const std::string& input, Target target) {
  const std::string out_path = temp_path("headless-out");
  const std::string err_path = temp_path("headless-err");
  int in[2];
  if (::pipe(in) != 0) return {};
  int out = -1;
  if (target == Target::file) out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (target == Target::full_device) out = ::open("/dev/full", O_WRONLY);
  if (target == Target::reader_gone) {
    int p[2];
    if (::pipe(p) != 0) return {};
    ::close(p[0]);
    out = p[1];
  }
  const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> all{CS_PROGRAM_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    ::dup2(in[0], 0);
    ::dup2(err, 2);
    if (out >= 0) {
      ::dup2(out, 1);
    } else {
      ::close(1);
    }
    for (int fd : {in[0], in[1], out, err}) {
      if (fd > 2) ::close(fd);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  for (int fd : {out, err}) {
    if (fd >= 0) ::close(fd);
  }
  [[maybe_unused]] const ssize_t n = ::write(in[1], input.data(), input.size());
  ::close(in[1]);
  Ended ended;
  ::waitpid(pid, &ended.wait_status, 0);
  ended.out = file_text(out_path);
  ended.err = file_text(err_path);
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
  return ended;
}

}  // namespace cs::pty
