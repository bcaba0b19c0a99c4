// Copyright (c) The qv authors.
// FilePath: a path on the local file system, kept as the native (byte)
// string. Purely lexical: no method touches the disk. Paths never contain a
// NUL; construction truncates at the first one.

#ifndef BASE_FILES_FILE_PATH_H_
#define BASE_FILES_FILE_PATH_H_

#include <stddef.h>

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#define FILE_PATH_LITERAL(x) x
#define PRFilePath "s"

namespace base {

class Pickle;
class PickleIterator;

class FilePath {
 public:
  typedef std::string StringType;
  typedef std::string_view StringPieceType;
  typedef StringType::value_type CharType;

  static const CharType kSeparators[];
  static const size_t kSeparatorsLength;
  static const CharType kCurrentDirectory[];
  static const CharType kParentDirectory[];
  static const CharType kExtensionSeparator;

  FilePath();
  FilePath(const FilePath& that);
  explicit FilePath(StringPieceType path);
  ~FilePath();
  FilePath& operator=(const FilePath& that);

  bool operator==(const FilePath& that) const;
  bool operator!=(const FilePath& that) const;
  bool operator<(const FilePath& that) const { return path_ < that.path_; }

  const StringType& value() const { return path_; }
  bool empty() const { return path_.empty(); }
  void clear() { path_.clear(); }

  static bool IsSeparator(CharType character);

  // Components from the root: "/a/b" gives {"/", "a", "b"}.
  void GetComponents(std::vector<StringType>* components) const;

  // True when this path is a proper ancestor of |child| ("/a" of "/a/b").
  bool IsParent(const FilePath& child) const;
  // If this is a parent of |child|, appends the part of |child| below it to
  // |*path| (when non-null) and returns true.
  bool AppendRelativePath(const FilePath& child, FilePath* path) const;

  // "/a/b" -> "/a"; "b" -> "."; "/" -> "/".
  FilePath DirName() const;
  // "/a/b" -> "b"; "/" -> "/".
  FilePath BaseName() const;

  // ".js" of "a.js"; ".tar.gz" of "a.tar.gz"; "" when there is none.
  StringType Extension() const;
  // Only the last extension: ".gz" of "a.tar.gz".
  StringType FinalExtension() const;
  FilePath RemoveExtension() const;
  FilePath RemoveFinalExtension() const;
  // "a.js" + "_x" -> "a_x.js".
  FilePath InsertBeforeExtension(StringPieceType suffix) const;
  // Adds ".ext" (a leading dot is optional). Empty for "", "." and "..".
  FilePath AddExtension(StringPieceType extension) const;
  FilePath ReplaceExtension(StringPieceType extension) const;
  // ASCII case-insensitive; |extension| includes the dot.
  bool MatchesExtension(StringPieceType extension) const;

  // Joins with one separator. |component| must be relative. Appending to
  // "." gives |component| itself.
  FilePath Append(StringPieceType component) const;
  FilePath Append(const FilePath& component) const;
  FilePath AppendASCII(std::string_view component) const;

  bool IsAbsolute() const;
  bool EndsWithSeparator() const;
  FilePath AsEndingWithSeparator() const;
  FilePath StripTrailingSeparators() const;

  // True when any component is ".." (or made only of dots and blanks that
  // include ".."), i.e. the path may climb above where it is applied.
  bool ReferencesParent() const;

  // Paths are stored as UTF-8 here, so both are plain copies.
  std::string AsUTF8Unsafe() const;
  static FilePath FromUTF8Unsafe(std::string_view utf8);
  // value() when it is pure ASCII, otherwise "".
  std::string MaybeAsASCII() const;

  // Separators are already "/" on this platform.
  FilePath NormalizePathSeparators() const { return *this; }
  FilePath NormalizePathSeparatorsTo(CharType separator) const;

  void WriteToPickle(Pickle* pickle) const;
  bool ReadFromPickle(PickleIterator* iter);

  static int CompareIgnoreCase(StringPieceType string1,
                               StringPieceType string2);
  static bool CompareEqualIgnoreCase(StringPieceType string1,
                                     StringPieceType string2) {
    return CompareIgnoreCase(string1, string2) == 0;
  }

 private:
  void StripTrailingSeparatorsInternal();

  StringType path_;
};

std::ostream& operator<<(std::ostream& out, const FilePath& file_path);

}  // namespace base

namespace std {
template <>
struct hash<base::FilePath> {
  size_t operator()(const base::FilePath& f) const {
    return hash<base::FilePath::StringType>()(f.value());
  }
};
}  // namespace std

#endif  // BASE_FILES_FILE_PATH_H_
