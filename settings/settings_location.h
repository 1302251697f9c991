// Where the settings file lives: beside the program where the program's
// folder may be written, else in the user's configuration folder.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "settings/settings_file.h"

namespace quenvar {

/// The settings file's name in the user's configuration folder.
inline constexpr char kConfigSettingsName[] = "QuenvarDemo.INI";

/// The settings path of an executable: ".INI" in place of its extension.
std::string SettingsPathFor(std::string_view executable_path);

/// The full path of the running executable, also after its file was replaced
/// or removed while the program runs; empty when the system does not say.
std::string ExecutablePath();

/// `link_text`, a path read from the link /proc/PID/exe, without the
/// " (deleted)" that the kernel appends once the file is gone; kept when
/// `link_text` names the very file `running_file` opens, whose name ends so.
std::string WithoutDeletedMark(std::string link_text, const char* running_file);

/// $XDG_CONFIG_HOME when it is an absolute path, else `home`/.config; empty
/// when `home` is no absolute path either. Either may be null.
std::string ConfigFolderFrom(const char* xdg_config_home, const char* home);

/// The user's configuration folder, from the environment, else from the
/// home folder in the user database; empty when neither gives one.
std::string UserConfigFolder();

/// Where the window reads and writes its weights. A path alone, as tests
/// and callers give it, is a file whose folder must already exist.
struct SettingsLocation {
  SettingsLocation(std::string path, MissingFolders missing = MissingFolders::kFail,
                   std::string starting_path = {})
      : path(std::move(path)), missing_folders(missing), starting_path(std::move(starting_path)) {}

  std::string path;
  MissingFolders missing_folders;
  /// The file whose weights the window starts from while nothing lies at
  /// `path` yet; never written. Empty when there is none.
  std::string starting_path;

  bool operator==(const SettingsLocation&) const = default;
};

/// The file the window reads its weights from: `location.path`, or while
/// nothing lies there, `location.starting_path` when that is given.
std::string PathToRead(const SettingsLocation& location);

/// The settings file beside `executable_path` when that folder may be
/// written (a build folder, a copy in the user's home); otherwise, as for an
/// installed program, QuenvarDemo.INI in `config_folder`/quenvar, whose
/// folders the first write creates, starting from the file beside the
/// program until the first write.
SettingsLocation SettingsLocationFor(std::string_view executable_path,
                                     std::string_view config_folder);

/// SettingsLocationFor the running executable and the user's configuration
/// folder.
SettingsLocation WindowSettingsLocation();

}  // namespace quenvar
