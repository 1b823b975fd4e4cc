// Whole-file replacement through a synced temporary file and a rename.
#include "util/base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Removes the temporary file unless the write reached the rename.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) : name_(target + ".XXXXXX") {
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

// The file's content on the disk, then its name: the folder is left unflushed.
void ReplaceWithSyncedFile(const std::string& path, std::string_view bytes) {
  TemporaryFile temp(path);
  const mode_t mode = ModeFor(path);
  if (::fchmod(temp.Fd(), mode) != 0) ThrowErrno(errno, "cannot set the mode of the file for", path);

  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(temp.Fd(), bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "cannot write", path);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(temp.Fd()) != 0) ThrowErrno(errno, "cannot flush", path);
  if (temp.Close() != 0) ThrowErrno(errno, "cannot close", path);
  if (::rename(temp.Name().c_str(), path.c_str()) != 0) ThrowErrno(errno, "cannot replace", path);
  temp.Commit();
}

// Gives `path` the synced file `source` of the same folder as a second name: a link under a
// fresh temporary name, renamed over the target, with the folder left unflushed. False, with
// nothing changed, when the target's mode differs from the source's (a replaced file keeps its
// mode) or the file system cannot link; the caller then writes a copy.
bool ReplaceWithLink(const std::string& source, const std::string& path) {
  struct stat from {};
  if (::stat(source.c_str(), &from) != 0) return false;
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (existing.st_dev == from.st_dev && existing.st_ino == from.st_ino) return true;  // already this file
    if ((existing.st_mode & 07777) != (from.st_mode & 07777)) return false;
  } else if ((from.st_mode & 07777) != 0644) {
    return false;
  }
  // A name of this process and call; one that is taken (a stray of a crashed writer with the
  // same process id) fails the link with EEXIST, and the next is tried.
  static std::atomic<unsigned> counter{0};
  const std::string stem = path + ".link-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::string name = stem + std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
    if (::link(source.c_str(), name.c_str()) != 0) {
      if (errno == EEXIST) continue;
      return false;  // no links here (EPERM, ENOTSUP, EMLINK, ...): a copy does the job
    }
    if (::rename(name.c_str(), path.c_str()) != 0) {
      const int error = errno;
      ::unlink(name.c_str());
      ThrowErrno(error, "cannot replace", path);
    }
    return true;
  }
  return false;
}

}  // namespace

void AtomicFile::Write(const std::string& path, std::string_view bytes) {
  ReplaceWithSyncedFile(path, bytes);
  SyncFolder(FolderOf(path));  // makes the rename itself durable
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
  // A copy in the folder of the file written just before it is a second name of that file:
  // its content is on the disk already, so only the names need the folder's one flush.
  const std::string* previous = nullptr;
  for (const std::string& path : paths) {
    std::string folder = FolderOf(path);
    const bool sameFolder = previous != nullptr && folder == pending.path;
    if (!sameFolder) pending.Flush();
    if (!sameFolder || !ReplaceWithLink(*previous, path)) ReplaceWithSyncedFile(path, bytes);
    pending.path = std::move(folder);
    previous = &path;
  }
}

}  // namespace util
