#pragma once

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <filesystem>

// While it lives, this process can make files but write nothing into them.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit nothing{0, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &nothing);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  rlimit before_{};
  sighandler_t handler_ = std::signal(SIGXFSZ, SIG_IGN);
};

// Takes away this thread's rights of root that are in `rights` (CAP_TO_MASK of each), or gives
// them back.
inline void KeepRootRights(uint32_t rights, bool kept) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3};
  std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> held{};
  syscall(SYS_capget, &header, held.data());
  held[0].effective = held[0].permitted & ~(kept ? 0 : rights);
  syscall(SYS_capset, &header, held.data());
}

// While it lives, this thread heeds the permissions and owners of files as any user but root does.
class HeedingPermissions {
 public:
  HeedingPermissions() { KeepRootRights(kRights, false); }
  HeedingPermissions(const HeedingPermissions&) = delete;
  HeedingPermissions& operator=(const HeedingPermissions&) = delete;
  ~HeedingPermissions() { KeepRootRights(kRights, true); }

 private:
  static constexpr uint32_t kRights =
      CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH) | CAP_TO_MASK(CAP_FOWNER);
};

// While it lives, nothing in a directory can be written, not even by root.
class ReadOnlyDirectory {
 public:
  explicit ReadOnlyDirectory(std::filesystem::path path) : path_(std::move(path)) {
    SetWritable(false);
  }
  ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
  ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;
  ~ReadOnlyDirectory() { SetWritable(true); }

 private:
  void SetWritable(bool writable) const {
    namespace fs = std::filesystem;
    const auto change = writable ? fs::perm_options::add : fs::perm_options::remove;
    fs::permissions(path_, fs::perms::owner_write, change);
    for (const auto& entry : fs::recursive_directory_iterator(path_)) {
      fs::permissions(entry, fs::perms::owner_write, change);
    }
    KeepRootRights(CAP_TO_MASK(CAP_DAC_OVERRIDE), writable);
  }

  std::filesystem::path path_;
};
