// The end of a run: every way out goes through the session, which reports
// run-time errors on the screen and gives the exit status.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "app/error_report.hpp"
#include "app/session.hpp"
#include "console/headless_display.hpp"
#include "console/row_text.hpp"
#include "runtime/checked.hpp"
#include "runtime/program_end.hpp"
#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

// A session whose run is the body of each test, on a cleared screen.
class ProgramEndTest : public ::testing::Test {
 protected:
  int run(const std::function<void(Console&)>& body) {
    return session
        .run([&](Session& s) {
          s.console().clear_screen();
          body(s.console());
        })
        .status;
  }
  std::string row(int r) const { return row_text(session.console().screen(), r); }
  HeadlessDisplay display;
  testing::ScriptedKeyboard keyboard{{}};
  Session session{display, keyboard};
};

// A run ends normally by returning, with no exception on its way out.
TEST_F(ProgramEndTest, NormalEndGivesStatus0) {
  EXPECT_EQ(run([](Console& console) { console.print_text("over"); }), exit_normal);
  EXPECT_EQ(row(1), "over");
}

TEST_F(ProgramEndTest, ErrorReportIsOneLineAfterAnEndLineWithTheCallSite) {
  int line = 0;
  const int status = run([&](Console& console) {
    console.print_text("before");
    // The report must stay on the very next line, or the expected location is wrong.
    line = __LINE__ + 1;
    report_runtime_error(error_bad_argument);
  });
  EXPECT_EQ(status, exit_error);
  // The low 16 bits of a location are the line. The rest is taken from a call site here in the
  // same file, and the line of the report is put in.
  const std::string location = std::to_string((fault_location_of(
      CallSite::current()) & ~0xFFFF) | line);
  EXPECT_EQ(row(1), "before");
  EXPECT_EQ(row(2), "Error 5 at pgm-ctr: " + location);
  EXPECT_EQ(session.console().cursor_position().row, 2) << "no line end after the report";
}

TEST_F(ProgramEndTest, PendingFaultIsReportedInsteadAndCleared) {
  run([&](Console&) {
    double target = 0;
    // The product, 1e600, fits the extended format but not a double, so it is the store that
    // faults. The fault waits there and takes the place of error 5.
    session.store().store(target, Checked::of(1e300) * Checked::of(1e300));
    report_runtime_error(error_bad_argument);
  });
  EXPECT_EQ(row(2).substr(0, 8), "Error 6 ");
  EXPECT_EQ(session.store().pending_error(), error_none);
}

TEST_F(ProgramEndTest, ExhaustedTextStorageIsError14) {
  // The exception must not escape the session; it carries no call site, so only the number is
  // shown.
  const int status = run([](Console&) { throw std::bad_alloc(); });
  EXPECT_EQ(status, exit_error);
  EXPECT_EQ(row(2), "Error 14");
}

TEST_F(ProgramEndTest, UnknownLocationShowsOnlyTheNumber) {
  run([](Console& console) { write_error_report(console, 14, 0); });
  EXPECT_EQ(row(2), "Error 14");
}

}  // namespace
}  // namespace cs
