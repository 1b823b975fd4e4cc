// Whole-file replacement through a synced temporary file and a rename.
#include "util/base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The file's content on the disk, then its name: the folder is left unflushed.
void ReplaceWithSyncedFile(const std::string& path, std::string_view bytes) {
  TemporaryFile temp(path);
  struct stat existing {};
  const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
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
  for (const std::string& path : paths) {
    std::string folder = FolderOf(path);
    if (folder != pending.path) pending.Flush();
    ReplaceWithSyncedFile(path, bytes);
    pending.path = std::move(folder);
  }
}

}  // namespace util
