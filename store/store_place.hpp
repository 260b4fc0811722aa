// Where the learners' store lives by default, from the two environment
// values the caller reads:
//   $XDG_STATE_HOME/complete-square/learners.sqlite
//   $HOME/.local/state/complete-square/learners.sqlite when XDG_STATE_HOME
//   is unset, empty or not an absolute path (a relative one is ignored, as
//   the XDG base directory rules say).
// Nothing when HOME is not an absolute path either.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cs {

struct StorePlace {
  std::string directory;  // to be made, private to the user, before the store is opened
  std::string file;
};

std::optional<StorePlace> default_store_place(std::optional<std::string_view> xdg_state_home,
                                              std::optional<std::string_view> home);

}  // namespace cs
