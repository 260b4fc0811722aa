/*
 * Picks a state directory from the two values given and appends the store's folder and file name
 * to it; nothing is created or checked on disk.
 */
#include "store/store_place.hpp"

namespace cs {
namespace {

bool usable(std::optional<std::string_view> directory) {
  return directory && !directory->empty() && directory->front() == '/';
}

// The directory must not be empty, since back() is called on it; usable() sees to that for the
// values from outside. Trailing slashes go but a lone root stays, so "/home/a//" gives
// "/home/a/.local/state" and "/" gives "/.local/state".
std::string joined(std::string_view directory, std::string_view name) {
  std::string path(directory);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace

std::optional<StorePlace> default_store_place(std::optional<std::string_view> xdg_state_home,
                                              std::optional<std::string_view> home) {
  std::string state;
  if (usable(xdg_state_home)) {
    state = std::string(*xdg_state_home);
  } else if (usable(home)) {
    state = joined(*home, ".local/state");
  } else {
    return std::nullopt;
  }
  StorePlace place;
  place.directory = joined(state, "complete-square");
  place.file = joined(place.directory, "learners.sqlite");
  return place;
}

}  // namespace cs
