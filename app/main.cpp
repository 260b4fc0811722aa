// Program entry: arguments, the choice of display and keyboard, and the run.
//
// With a controlling terminal the screen is the terminal; when standard
// output is not that terminal, the run's whole transcript is also written
// to standard output at the end. Without one (cron, CI, setsid) the screen
// is kept in memory and its transcript is written to standard output at
// the end. Keys come from the terminal when standard input is the terminal,
// and from standard input, byte by byte, when it is not. Every write to
// standard output is checked (host/standard_output.hpp).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "app/arguments.hpp"
#include "app/batch.hpp"
#include "app/json_result.hpp"
#include "app/learner_memory.hpp"
#include "app/program_messages.hpp"
#include "app/session.hpp"
#include "sheets/worksheet.hpp"
#include "console/headless_display.hpp"
#include "console/keyboard.hpp"
#include "host/piped_keyboard.hpp"
#include "host/standard_output.hpp"
#include "host/terminal_session.hpp"
#include "runtime/program_end.hpp"
#include "terminal/terminal_display.hpp"
#include "terminal/terminal_keyboard.hpp"

namespace {

cs::TutorOptions tutor_options(const cs::Arguments& arguments) {
  cs::TutorOptions options;
  options.exact_view = arguments.exact_view;
  // The result for scripts holds the exact view, shown or not.
  options.exact_view_in_record = arguments.json;
  return options;
}

// What standard output gets at the end of a run: the transcript, or with
// --json the result for scripts.
std::string run_output(const cs::Arguments& arguments, const cs::RunRecord& record) {
  return arguments.json ? cs::json_result(record) : record.transcript;
}

// A seed for practice and worksheets when none is given: the clock's count
// of nanoseconds.
std::uint64_t clock_seed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch() /
                                    std::chrono::nanoseconds(1));
}

// The learners' store practice keeps the progress in, and the one line on
// standard error that says why it keeps nothing, if it does not.
struct PracticeMemory {
  cs::LearnerMemory memory;
  std::string learner;
  // A build without the store says so only when a learner is named: a
  // plain --practice there is practice without memory by design.
  bool say_why_not = true;
};

// The line on standard error for a store that keeps nothing: the problem
// met opening it, else the one met using it.
void say_store_problem(const cs::StoreProblem& opening, const cs::StoreProblem& using_it) {
  const cs::StoreProblem& problem = opening ? opening : using_it;
  if (problem) {
    std::fprintf(stderr, "%.*s%s\n", static_cast<int>(cs::program_prefix.size()), cs::program_prefix.data(),
                 problem->c_str());
  }
}

// The first line of a store that keeps nothing, once.
void say_store_problem(const PracticeMemory& memory, const cs::StoreProblem& during_run) {
  if (memory.say_why_not) say_store_problem(memory.memory.problem, during_run);
}

// The run the arguments ask for: practice, the try flow or the usual run.
cs::RunRecord run_chosen(const cs::Arguments& arguments, cs::Session& run, PracticeMemory* memory) {
  if (arguments.practice.mode == cs::PracticeMode::practice && memory != nullptr) {
    cs::PracticeSetup setup;
    setup.seed = arguments.practice.seed.value_or(clock_seed());
    setup.learner = memory->learner;
    setup.store = memory->memory.store.get();
    setup.today = cs::today_from_clock();
    return run.run_practice(setup);
  }
  return arguments.try_steps ? run.run_try() : run.run();
}

// The run on the terminal; the transcript goes to standard output as well
// when that is not the terminal.
int run_on_terminal(cs::TerminalSession& terminal, bool keys_from_terminal,
                    const cs::Arguments& arguments, PracticeMemory* memory,
                    cs::StoreProblem& store_problem) {
  cs::TerminalDisplay display(terminal);
  // A stop, a continue or a size change is dealt with while the program
  // waits; the session then repaints, and a repaint still owed is made
  // before the next wait.
  cs::WakeWatch wake{terminal.wake_fd(), [&] { terminal.attend(); }, {},
                     [&] { return terminal.repaint_pending(); }};
  std::unique_ptr<cs::Keyboard> keyboard;
  if (keys_from_terminal) {
    cs::TerminalKeyOptions options;
    options.cooked_input = [&] { return terminal.take_cooked_input(); };
    keyboard = std::make_unique<cs::TerminalKeyboard>(terminal.fd(), std::move(wake), options);
  } else {
    keyboard = std::make_unique<cs::PipedKeyboard>(cs::standard_input, std::move(wake));
  }
  cs::Session run(display, *keyboard, tutor_options(arguments));
  cs::RunRecord record = run_chosen(arguments, run, memory);
  if (record.practice) store_problem = record.practice->store_problem;
  // A terminal that went away (its writes failing, with SIGHUP ignored) is
  // not a run that ended well, though piped keys carried it to its end.
  if (!display.connected() && record.status == cs::exit_normal) record.status = cs::exit_error;
  // The screen is done with: from here a stop request stops the process
  // wherever it stands, in a write of the transcript held up by a full
  // pipe as well.
  terminal.let_stop_requests_through();
  // The JSON result is written even to the terminal, once it is handed back.
  if (cs::standard_output_is_the_terminal() && !arguments.json) return record.status;
  return cs::finish_standard_output(run_output(arguments, record), record.status);
}

int run_headless(const cs::Arguments& arguments, PracticeMemory* memory) {
  cs::HeadlessDisplay display;
  cs::PipedKeyboard keyboard(cs::standard_input);
  cs::Session run(display, keyboard, tutor_options(arguments));
  const cs::RunRecord record = run_chosen(arguments, run, memory);
  if (memory != nullptr && record.practice) say_store_problem(*memory, record.practice->store_problem);
  return cs::finish_standard_output(run_output(arguments, record), record.status);
}

// --progress: the learner's mastery and reviews, read from the store
// without writing to it.
int report_progress(const cs::Arguments& arguments) {
  const std::string learner = arguments.practice.learner.value_or(std::string(cs::default_learner));
  const cs::LearnerMemory memory = cs::open_learner_memory(true);
  const cs::LoadedLearner loaded = memory.store->load(learner);
  say_store_problem(memory.problem, loaded.problem);
  return cs::finish_standard_output(
      cs::progress_report(learner, loaded.record.progress, cs::today_from_clock()), cs::exit_normal);
}

// --json --batch: problems from standard input, results as they are made.
int run_batch_on_standard_streams(const cs::Arguments& arguments) {
  const std::unique_ptr<cs::ByteSource> input = cs::descriptor_bytes(cs::standard_input);
  int error = 0;
  const auto write = [&error](std::string_view bytes) {
    error = cs::write_to_standard_output(bytes);
    return error == 0;
  };
  if (!cs::run_batch(*input, write, tutor_options(arguments))) {
    return cs::write_error_status(error);
  }
  return cs::finish_standard_output({}, cs::exit_normal);
}

// --help, --version or the refusal of an argument.
int answer_arguments(const cs::Arguments& arguments) {
  switch (arguments.request) {
    case cs::Request::help:
      return cs::finish_standard_output(cs::help_text(), cs::exit_normal);
    case cs::Request::version:
      return cs::finish_standard_output(cs::version_text(), cs::exit_normal);
    case cs::Request::refused:
    case cs::Request::run:
      break;
  }
  std::fputs(cs::usage_error_text(arguments.refusal).c_str(), stderr);
  return cs::exit_usage;
}

// std::terminate without an exception in flight: in this program, memory
// so short that not even the exception for it could be made (nothing else
// rethrows outside a handler or calls std::terminate).
[[noreturn]] void on_terminate() {
  cs::give_back_terminal_now();
  if (std::current_exception() == nullptr) {
    cs::write_standard_error_now(cs::out_of_memory_line);
    std::_Exit(cs::exit_error);
  }
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  std::set_terminate(on_terminate);
  // Without /dev/null to hold them, the closed descriptors stay closed and
  // the run goes on as well as it can.
  static_cast<void>(cs::hold_standard_descriptors());
  const cs::Arguments arguments = cs::parse_arguments(argc, argv);
  if (arguments.request != cs::Request::run) return answer_arguments(arguments);
  if (arguments.batch) {
    try {
      return run_batch_on_standard_streams(arguments);
    } catch (const std::bad_alloc&) {
      cs::write_standard_error_now(cs::out_of_memory_line);  // nothing allocated for it
      return cs::exit_error;
    }
  }
  if (arguments.practice.mode == cs::PracticeMode::worksheet) {
    return cs::finish_standard_output(
        cs::worksheet(arguments.practice, arguments.practice.seed.value_or(clock_seed())),
        cs::exit_normal);
  }

  if (arguments.practice.mode == cs::PracticeMode::progress) return report_progress(arguments);
  std::unique_ptr<PracticeMemory> memory;
  if (arguments.practice.mode == cs::PracticeMode::practice) {
    memory = std::make_unique<PracticeMemory>(PracticeMemory{
        cs::open_learner_memory(false),
        arguments.practice.learner.value_or(std::string(cs::default_learner)),
        arguments.practice.learner.has_value() || cs::builds_learner_store()});
  }

  std::unique_ptr<cs::TerminalSession> terminal;
  cs::StoreProblem store_problem;
  try {
    terminal = cs::TerminalSession::open_controlling();
    if (!terminal) return run_headless(arguments, memory.get());
    if (const auto refusal = cs::terminal_refusal(terminal->size(), std::getenv("TERM"))) {
      std::fprintf(stderr, "%s\n", refusal->c_str());
      return cs::exit_error;
    }
    const bool keys_from_terminal = cs::standard_input_is_a_terminal();
    // Keys from elsewhere: the terminal's own interrupt, quit and suspend
    // keys must still work.
    terminal->keep_signal_keys(!keys_from_terminal);
    terminal->take_over();
    const int status = run_on_terminal(*terminal, keys_from_terminal, arguments, memory.get(), store_problem);
    terminal.reset();  // the terminal back before the line
    if (memory) say_store_problem(*memory, store_problem);
    return status;
  } catch (const cs::TerminalSetupError& failure) {
    terminal.reset();  // the terminal back before the message
    std::fprintf(stderr, "%s\n", cs::setup_failure_line(failure).c_str());
    return cs::exit_error;
  } catch (const std::bad_alloc&) {
    terminal.reset();  // the terminal back before the message
    cs::write_standard_error_now(cs::out_of_memory_line);  // nothing allocated for it
    return cs::exit_error;
  }
}
