// Whole-file replacement through a synced temporary file and a rename.
#include "util/base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace util {

namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& step, const std::string& path) {
  throw std::system_error(error, std::generic_category(), step + " \"" + path + "\"");
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The suffixes of the temporary names beside a target: mkostemp's six letters or digits, and the
// second names of a run (LinkBeside).
constexpr std::string_view kTemporaryPattern = ".XXXXXX";
constexpr std::string_view kLinkMarker = ".link-";

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlphanumeric(char c) { return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Removes the temporary file unless the write reached the rename.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) : name_(target + std::string(kTemporaryPattern)) {
    std::vector<char> buffer(name_.begin(), name_.end());
    buffer.push_back('\0');
    fd_ = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd_ < 0) ThrowErrno(errno, "cannot create a temporary file beside", target);
    name_.assign(buffer.data());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(name_.c_str());
  }

  int Fd() const { return fd_; }
  const std::string& Name() const { return name_; }
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }
  void Commit() { committed_ = true; }

 private:
  std::string name_;
  int fd_ = -1;
  bool committed_ = false;
};

// Flushes a folder so that the renames made in it survive a crash. Best effort: the new files
// are in place even if this fails.
void SyncFolder(const std::string& folderPath) {
  const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

// The mode a written file gets: that of the file it replaces, 0644 for a new one.
mode_t ModeFor(const std::string& path) {
  struct stat existing {};
  return ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
}

// Writes all of `bytes` to the file.
void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "cannot write", path);
    }
    written += static_cast<std::size_t>(n);
  }
}

// The file's content on the disk, then its name: the folder is left unflushed.
void ReplaceWithSyncedFile(const std::string& path, std::string_view bytes) {
  TemporaryFile temp(path);
  if (::fchmod(temp.Fd(), ModeFor(path)) != 0) ThrowErrno(errno, "cannot set the mode of the file for", path);
  WriteAll(temp.Fd(), bytes, path);
  if (::fsync(temp.Fd()) != 0) ThrowErrno(errno, "cannot flush", path);
  if (temp.Close() != 0) ThrowErrno(errno, "cannot close", path);
  if (::rename(temp.Name().c_str(), path.c_str()) != 0) ThrowErrno(errno, "cannot replace", path);
  temp.Commit();
}

// The other paths of a run, each waiting to be replaced: by renaming a second name of the run's
// file over it, or by a copy of its own when it may not be a second name. Every second name is
// removed at the end: a renamed one is gone already, one not reached stays unused, and one whose
// target already was this file (another spelling of a path renamed before) is left by the
// rename and must go.
class PendingNames {
 public:
  PendingNames() = default;
  PendingNames(const PendingNames&) = delete;
  PendingNames& operator=(const PendingNames&) = delete;
  ~PendingNames() {
    for (const Name& name : names_) {
      if (!name.link.empty()) ::unlink(name.link.c_str());
    }
  }

  // Makes `target` wait for a second name of `source` (a file of `mode`), or for a copy when a
  // replaced file of another mode must keep its mode, when a new one would not get 0644, or
  // when the file system cannot link (EPERM, ENOTSUP, EMLINK, ...).
  void Add(const std::string& source, mode_t mode, const std::string& target) {
    names_.push_back({MayLink(mode, target) ? LinkBeside(source, target) : std::string(), &target});
  }

  // Replaces the targets in turn; `bytes` is the content of a copy.
  void ReplaceAll(std::string_view bytes) const {
    for (const Name& name : names_) {
      if (name.link.empty()) {
        ReplaceWithSyncedFile(*name.target, bytes);
      } else if (::rename(name.link.c_str(), name.target->c_str()) != 0) {
        ThrowErrno(errno, "cannot replace", *name.target);
      }
    }
  }

 private:
  struct Name {
    std::string link;  // empty for a copy
    const std::string* target;
  };

  static bool MayLink(mode_t mode, const std::string& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) return (existing.st_mode & 07777) == mode;
    return mode == 0644;
  }

  // A link to `source` under a fresh name beside `target`; empty when none could be made.
  static std::string LinkBeside(const std::string& source, const std::string& target) {
    // A name of this process and call; one that is taken (a stray of a crashed writer with the
    // same process id) fails the link with EEXIST, and the next is tried.
    static std::atomic<unsigned> counter{0};
    const std::string stem = target + std::string(kLinkMarker) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 8; ++attempt) {
      std::string name = stem + std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
      if (::link(source.c_str(), name.c_str()) == 0) return name;
      if (errno != EEXIST) break;
    }
    return {};
  }

  std::vector<Name> names_;
};

// Replaces `run`, paths of one folder, in turn with `bytes`: the first with a file of its own,
// each other one with a second name of that file where it may be, else with a copy. The second
// names are made before the file is flushed, so that its link count is on the disk before any
// of its names is. The folder is left unflushed.
void ReplaceRun(std::span<const std::string> run, std::string_view bytes) {
  const std::string& first = run.front();
  TemporaryFile temp(first);
  const mode_t mode = ModeFor(first);
  if (::fchmod(temp.Fd(), mode) != 0) ThrowErrno(errno, "cannot set the mode of the file for", first);
  WriteAll(temp.Fd(), bytes, first);
  PendingNames others;
  for (auto path = run.begin() + 1; path != run.end(); ++path) {
    if (std::find(run.begin(), path, *path) == path) others.Add(temp.Name(), mode, *path);  // a path twice is one file
  }
  if (::fsync(temp.Fd()) != 0) ThrowErrno(errno, "cannot flush", first);
  if (temp.Close() != 0) ThrowErrno(errno, "cannot close", first);
  if (::rename(temp.Name().c_str(), first.c_str()) != 0) ThrowErrno(errno, "cannot replace", first);
  temp.Commit();
  others.ReplaceAll(bytes);
}

}  // namespace

void AtomicFile::Write(const std::string& path, std::string_view bytes) {
  ReplaceWithSyncedFile(path, bytes);
  SyncFolder(FolderOf(path));  // makes the rename itself durable
}

void AtomicFile::Move(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno(errno, "cannot move " + from + " to", to);
  const std::string target = FolderOf(to);
  SyncFolder(target);
  if (const std::string source = FolderOf(from); source != target) SyncFolder(source);
}

std::optional<std::string_view> AtomicFile::TemporaryTarget(std::string_view name) {
  if (name.find('/') != std::string_view::npos) return std::nullopt;
  // "<target>.XXXXXX": the pattern's length, each of its letters replaced by a letter or digit.
  if (name.size() > kTemporaryPattern.size()) {
    const std::string_view suffix = name.substr(name.size() - kTemporaryPattern.size());
    if (suffix.front() == '.' && std::all_of(suffix.begin() + 1, suffix.end(), IsAsciiAlphanumeric)) {
      return name.substr(0, name.size() - kTemporaryPattern.size());
    }
  }
  // "<target>.link-<process>-<count>": two runs of digits.
  const std::size_t marker = name.rfind(kLinkMarker);
  if (marker == std::string_view::npos || marker == 0) return std::nullopt;
  const std::string_view numbers = name.substr(marker + kLinkMarker.size());
  const std::size_t dash = numbers.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == numbers.size()) return std::nullopt;
  const auto digits = [](std::string_view text) { return std::all_of(text.begin(), text.end(), IsAsciiDigit); };
  if (!digits(numbers.substr(0, dash)) || !digits(numbers.substr(dash + 1))) return std::nullopt;
  return name.substr(0, marker);
}

void AtomicFile::WriteCopies(std::span<const std::string> paths, std::string_view bytes) {
  // The folder of the files renamed since the last flush; flushed however the writing ends.
  struct PendingFolder {
    std::string path;
    ~PendingFolder() { Flush(); }
    void Flush() {
      if (!path.empty()) SyncFolder(path);
      path.clear();
    }
  } pending;
  // A run of paths in one folder shares one written file and one folder flush.
  for (std::size_t begin = 0; begin < paths.size();) {
    std::string folder = FolderOf(paths[begin]);
    std::size_t end = begin + 1;
    while (end < paths.size() && FolderOf(paths[end]) == folder) ++end;
    pending.Flush();
    pending.path = std::move(folder);
    ReplaceRun(paths.subspan(begin, end - begin), bytes);
    begin = end;
  }
}

}  // namespace util
