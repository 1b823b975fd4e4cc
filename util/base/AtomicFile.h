// Whole-file replacement that never leaves a half-written file behind.
//
// A file is written to a temporary file beside it, flushed to the disk and then renamed over the
// target, so a crash, a full disk or any other failure part-way leaves the previous content as it
// was. Readers see either the old file or the new one, never a mix.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace util {

class AtomicFile {
 public:
  // Replaces the file at `path` (creating it when missing) with exactly `bytes`. A new file gets
  // mode 0644; a replaced file keeps its mode. On any failure the temporary file is removed, the
  // target is untouched, and std::system_error is thrown naming the path and the step that failed.
  static void Write(const std::string& path, std::string_view bytes);

  // Writes the same bytes to each path in turn, each as Write does, but flushes a folder once
  // for a run of paths in it, after the last of their renames, instead of once per file: every
  // file's content is still on the disk before its name points to it, and every rename is
  // durable before this returns. The paths of a run share one written file: the others become
  // second names (hard links) of the first, linked before it is flushed so that its link count
  // is on the disk with it, unless the file one replaces has another mode or the file system has
  // no links; so the copies must only ever be replaced whole, never written in place. When a
  // write fails it throws as Write does, after flushing the folders of the files already
  // replaced; the files after it are not touched.
  static void WriteCopies(std::span<const std::string> paths, std::string_view bytes);
  // Moves the file at `from` to `to` on the same file system, replacing a file there in one step
  // (never writing into it), then flushes the folder of `to` and after it the folder of `from`: a
  // crash leaves the file under one of the two names, never under neither, and both changes are
  // durable when this returns. Throws std::system_error naming the path and the step that failed.
  static void Move(const std::string& from, const std::string& to);

  // The name of the file that a temporary file of Write or WriteCopies was made for, when `name`
  // (a file name without folders) has the form of one: "<target>.XXXXXX" (six letters or digits)
  // or "<target>.link-<process>-<count>"; absent otherwise. A writer killed part-way leaves such
  // files beside its target; whoever owns the folder, and knows that no write of its own is under
  // way in it, may remove them.
  [[nodiscard]] static std::optional<std::string_view> TemporaryTarget(std::string_view name);
};

}  // namespace util
