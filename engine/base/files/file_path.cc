// Copyright (c) The qv authors.

#include "base/files/file_path.h"

#include <algorithm>
#include <ostream>

#include "base/pickle.h"

namespace base {

namespace {

// Splits, joins and compares paths as plain text with "/" as the separator. DirName and BaseName
// make the basic cuts, both after StripTrailingSeparatorsInternal, so "/a/b/" acts like "/a/b".
// GetComponents repeats these two cuts up to the root, and IsParent, AppendRelativePath and
// ReferencesParent work on its list. The extension methods look at the base name first, then
// search for the dot that starts the extension. The const methods leave path_ alone and return new
// values.
typedef FilePath::StringType StringType;

// A second extension is kept with these last ones ("a.tar.gz").
const char* const kCommonDoubleExtensionSuffixes[] = {"gz", "z", "bz2", "bz"};
// Whole double extensions recognised regardless of length.
const char* const kCommonDoubleExtensions[] = {"user.js"};

bool EqualsASCIINoCase(std::string_view a, std::string_view b) {
  return FilePath::CompareEqualIgnoreCase(a, b);
}

bool IsEmptyOrSpecialCase(const StringType& path) {
  return path.empty() || path == FilePath::kCurrentDirectory ||
         path == FilePath::kParentDirectory;
}

// Position of the last '.' of a base name, or npos for "." and "..".
StringType::size_type FinalExtensionSeparatorPosition(const StringType& path) {
  if (path == FilePath::kCurrentDirectory || path == FilePath::kParentDirectory)
    return StringType::npos;
  return path.rfind(FilePath::kExtensionSeparator);
}

// Like the above, but moves to the previous dot for double extensions such as
// ".tar.gz" (the first part at most four characters).
StringType::size_type ExtensionSeparatorPosition(const StringType& path) {
  const StringType::size_type last_dot = FinalExtensionSeparatorPosition(path);
  // A dot at 0, as in ".profile", makes the whole name the extension. Returning here also keeps
  // last_dot - 1 below from wrapping around.
  if (last_dot == StringType::npos || last_dot == 0U)
    return last_dot;

  const StringType::size_type penultimate_dot =
      path.rfind(FilePath::kExtensionSeparator, last_dot - 1);
  // A dot before the last separator belongs to a directory: "/a.b/c.gz" has dots at 2 and 6 and
  // the separator at 4, so the answer is 6.
  const StringType::size_type last_separator = path.find_last_of(
      FilePath::kSeparators, last_dot - 1, FilePath::kSeparatorsLength);
  if (penultimate_dot == StringType::npos ||
      (last_separator != StringType::npos &&
       penultimate_dot < last_separator)) {
    return last_dot;
  }

  for (const char* ext : kCommonDoubleExtensions) {
    if (EqualsASCIINoCase(std::string_view(path).substr(penultimate_dot + 1),
                          ext))
      return penultimate_dot;
  }

  std::string_view extension = std::string_view(path).substr(last_dot + 1);
  for (const char* suffix : kCommonDoubleExtensionSuffixes) {
    if (EqualsASCIINoCase(extension, suffix)) {
      // The difference is one more than the length of the middle part. "a.tar.gz" has dots at 1
      // and 5, so 4 passes and 1 is returned; "a.backup.gz" has 7 and "a..gz" has 1, and both keep
      // the last dot.
      if ((last_dot - penultimate_dot) <= 5U &&
          (last_dot - penultimate_dot) > 1U) {
        return penultimate_dot;
      }
    }
  }
  return last_dot;
}

bool AreAllSeparators(const StringType& input) {
  for (char c : input) {
    if (!FilePath::IsSeparator(c))
      return false;
  }
  return true;
}

}  // namespace

const FilePath::CharType FilePath::kSeparators[] = "/";
const size_t FilePath::kSeparatorsLength = 1;
const FilePath::CharType FilePath::kCurrentDirectory[] = ".";
const FilePath::CharType FilePath::kParentDirectory[] = "..";
const FilePath::CharType FilePath::kExtensionSeparator = '.';

FilePath::FilePath() = default;
FilePath::FilePath(const FilePath& that) = default;
FilePath::FilePath(StringPieceType path) : path_(path) {
  StringType::size_type nul_pos = path_.find('\0');
  if (nul_pos != StringType::npos)
    path_.erase(nul_pos);
}
FilePath::~FilePath() = default;
FilePath& FilePath::operator=(const FilePath& that) = default;

bool FilePath::operator==(const FilePath& that) const {
  return path_ == that.path_;
}

bool FilePath::operator!=(const FilePath& that) const {
  return path_ != that.path_;
}

// static
bool FilePath::IsSeparator(CharType character) {
  return character == '/';
}

// Goes up by DirName until the path no longer changes, collecting base names from the end, then
// reverses them. "a/b" passes through "a" to "." and gives {"a", "b"}; both "" and "." give an
// empty list.
void FilePath::GetComponents(std::vector<StringType>* components) const {
  components->clear();
  if (path_.empty())
    return;

  std::vector<StringType> reversed;
  FilePath current = *this;
  FilePath dir = current.DirName();
  while (current != dir) {
    FilePath base = current.BaseName();
    // "///" has "/" both as its directory and as its base name; without this test the root would
    // be listed twice.
    if (!AreAllSeparators(base.value()))
      reversed.push_back(base.value());
    current = dir;
    dir = current.DirName();
  }
  FilePath root = current.BaseName();
  // Drops the "." at which a relative path ends, so "./a" and "a" give the same list. A "."
  // further in, as in "a/./b", stays.
  if (!root.value().empty() && root.value() != kCurrentDirectory)
    reversed.push_back(root.value());

  components->assign(reversed.rbegin(), reversed.rend());
}

bool FilePath::IsParent(const FilePath& child) const {
  return AppendRelativePath(child, nullptr);
}

// Compares whole components, so "/ab" is no parent of "/abc". They are compared as text: ".." is a
// name like any other, and links play no part.
bool FilePath::AppendRelativePath(const FilePath& child, FilePath* path) const {
  std::vector<StringType> parent_components;
  std::vector<StringType> child_components;
  GetComponents(&parent_components);
  child.GetComponents(&child_components);

  // The >= keeps a path from being its own parent. "." and "" have no components and so are
  // parents of nothing, not even of "a".
  if (parent_components.empty() ||
      parent_components.size() >= child_components.size())
    return false;

  for (size_t i = 0; i < parent_components.size(); ++i) {
    if (parent_components[i] != child_components[i])
      return false;
  }

  if (path) {
    for (size_t i = parent_components.size(); i < child_components.size(); ++i)
      *path = path->Append(child_components[i]);
  }
  return true;
}

FilePath FilePath::DirName() const {
  FilePath new_path(path_);
  new_path.StripTrailingSeparatorsInternal();

  StringType::size_type last_separator = new_path.path_.find_last_of(
      kSeparators, StringType::npos, kSeparatorsLength);
  if (last_separator == StringType::npos) {
    // In the current directory.
    new_path.path_.clear();
  } else if (last_separator == 0) {
    // In the root directory.
    new_path.path_.resize(1);
  } else if (last_separator == 1 && IsSeparator(new_path.path_[0])) {
    // In "//", which POSIX allows to mean an alternate root: keep both.
    new_path.path_.resize(2);
  } else {
    // Drops the separator too. For "/a//b" the cut at 3 leaves "/a/", which the second strip below
    // turns into "/a".
    new_path.path_.resize(last_separator);
  }

  new_path.StripTrailingSeparatorsInternal();
  // A single name such as "b" was emptied above. Giving "." here means the result is never empty,
  // so the walk in GetComponents comes to a stop.
  if (new_path.path_.empty())
    new_path.path_ = kCurrentDirectory;
  return new_path;
}

FilePath FilePath::BaseName() const {
  FilePath new_path(path_);
  new_path.StripTrailingSeparatorsInternal();

  // A path made of separators only ("/", "//") is its own base name.
  StringType::size_type last_separator = new_path.path_.find_last_of(
      kSeparators, StringType::npos, kSeparatorsLength);
  // After the strip, only "/" or "//" can still end in a separator, and erasing through it would
  // leave nothing.
  if (last_separator != StringType::npos &&
      last_separator < new_path.path_.length() - 1) {
    new_path.path_.erase(0, last_separator + 1);
  }
  return new_path;
}

// The dot is part of the result, so "a." gives "." and not "".
StringType FilePath::Extension() const {
  FilePath base(BaseName());
  const StringType::size_type dot = ExtensionSeparatorPosition(base.path_);
  if (dot == StringType::npos)
    return StringType();
  return base.path_.substr(dot);
}

StringType FilePath::FinalExtension() const {
  FilePath base(BaseName());
  const StringType::size_type dot = FinalExtensionSeparatorPosition(base.path_);
  if (dot == StringType::npos)
    return StringType();
  return base.path_.substr(dot);
}

FilePath FilePath::RemoveExtension() const {
  // "/a.b/c" has no extension although its path has a dot; without this test the search below
  // would cut it to "/a".
  if (Extension().empty())
    return *this;
  // The last dot of the whole path lies in the base name here.
  const StringType::size_type dot = ExtensionSeparatorPosition(path_);
  if (dot == StringType::npos)
    return *this;
  return FilePath(std::string_view(path_).substr(0, dot));
}

FilePath FilePath::RemoveFinalExtension() const {
  if (FinalExtension().empty())
    return *this;
  const StringType::size_type dot = FinalExtensionSeparatorPosition(path_);
  if (dot == StringType::npos)
    return *this;
  return FilePath(std::string_view(path_).substr(0, dot));
}

FilePath FilePath::InsertBeforeExtension(StringPieceType suffix) const {
  if (suffix.empty())
    return *this;
  // "." and ".." have no name of their own to put the suffix in. An empty suffix was handled first
  // and returns even these unchanged.
  if (IsEmptyOrSpecialCase(BaseName().value()))
    return FilePath();

  StringType ext = Extension();
  StringType ret = RemoveExtension().value();
  ret.append(suffix);
  ret.append(ext);
  return FilePath(ret);
}

FilePath FilePath::AddExtension(StringPieceType extension) const {
  if (IsEmptyOrSpecialCase(BaseName().value()))
    return FilePath();
  if (extension.empty() ||
      (extension.size() == 1 && extension[0] == kExtensionSeparator))
    return *this;

  StringType str = path_;
  // Adds a dot when neither side brings one, so "a" and "a." both give "a.js" for "js". The base
  // name is not empty here, hence neither is path_, and back() is valid.
  if (extension[0] != kExtensionSeparator &&
      str.back() != kExtensionSeparator) {
    str.push_back(kExtensionSeparator);
  }
  str.append(extension);
  return FilePath(str);
}

FilePath FilePath::ReplaceExtension(StringPieceType extension) const {
  if (IsEmptyOrSpecialCase(BaseName().value()))
    return FilePath();

  FilePath no_ext = RemoveExtension();
  if (extension.empty() ||
      (extension.size() == 1 && extension[0] == kExtensionSeparator))
    return no_ext;

  StringType str = no_ext.value();
  if (extension[0] != kExtensionSeparator)
    str.push_back(kExtensionSeparator);
  str.append(extension);
  return FilePath(str);
}

// Compares with the double extension where there is one: "a.tar.gz" matches ".tar.gz" but not
// ".gz". An empty argument matches a name without extension.
bool FilePath::MatchesExtension(StringPieceType extension) const {
  StringType current_extension = Extension();
  if (current_extension.length() != extension.length())
    return false;
  return CompareEqualIgnoreCase(extension, current_extension);
}

FilePath FilePath::Append(StringPieceType component) const {
  // The append below writes straight to path_, past the constructor that cuts at a NUL, so the cut
  // has to be made here.
  StringPieceType appended = component.substr(0, component.find('\0'));

  if (path_ == kCurrentDirectory)
    return FilePath(appended);

  FilePath new_path(path_);
  new_path.StripTrailingSeparatorsInternal();

  // No separator after an empty path (the current directory), before an
  // empty component, or after the root ("/" keeps its separator).
  if (!appended.empty() && !new_path.path_.empty() &&
      !IsSeparator(new_path.path_.back())) {
    new_path.path_.push_back(kSeparators[0]);
  }
  new_path.path_.append(appended);
  return new_path;
}

FilePath FilePath::Append(const FilePath& component) const {
  return Append(StringPieceType(component.value()));
}

FilePath FilePath::AppendASCII(std::string_view component) const {
  return Append(component);
}

bool FilePath::IsAbsolute() const {
  return !path_.empty() && IsSeparator(path_[0]);
}

bool FilePath::EndsWithSeparator() const {
  return !path_.empty() && IsSeparator(path_.back());
}

FilePath FilePath::AsEndingWithSeparator() const {
  // An empty path stays empty, since adding "/" would turn it into the root.
  if (EndsWithSeparator() || path_.empty())
    return *this;
  return FilePath(path_ + kSeparators[0]);
}

FilePath FilePath::StripTrailingSeparators() const {
  FilePath new_path(path_);
  new_path.StripTrailingSeparatorsInternal();
  return new_path;
}

bool FilePath::ReferencesParent() const {
  std::vector<StringType> components;
  GetComponents(&components);
  for (const StringType& component : components) {
    // Blanks and longer runs of dots count as well: ".. " and "..." are taken as parent
    // references, while "." and "a..b" are not.
    if (component.find_first_not_of(". \n\r\t") == StringType::npos &&
        component.find(kParentDirectory) != StringType::npos) {
      return true;
    }
  }
  return false;
}

std::string FilePath::AsUTF8Unsafe() const {
  return path_;
}

// static
FilePath FilePath::FromUTF8Unsafe(std::string_view utf8) {
  return FilePath(utf8);
}

std::string FilePath::MaybeAsASCII() const {
  // Unsigned, because where char is signed the bytes from 0x80 up would be negative and pass the
  // test.
  for (unsigned char c : path_) {
    if (c >= 0x80)
      return std::string();
  }
  return path_;
}

FilePath FilePath::NormalizePathSeparatorsTo(CharType separator) const {
  StringType copy = path_;
  for (char& c : copy) {
    if (IsSeparator(c))
      c = separator;
  }
  return FilePath(copy);
}

void FilePath::WriteToPickle(Pickle* pickle) const {
  pickle->WriteString(path_);
}

// Changes path_ only on success. The assignment bypasses the constructor, so the NUL test is what
// keeps the class's rule here.
bool FilePath::ReadFromPickle(PickleIterator* iter) {
  std::string path;
  if (!iter->ReadString(&path))
    return false;
  // A NUL inside would let the path mean different things to different code.
  if (path.find('\0') != std::string::npos)
    return false;
  path_ = path;
  return true;
}

// static
int FilePath::CompareIgnoreCase(StringPieceType string1,
                                StringPieceType string2) {
  // Only A to Z are folded, whatever the locale; bytes compare as unsigned values. If one string
  // is a prefix of the other, the shorter comes first: "ab" against "ABC" gives -1.
  size_t n = std::min(string1.size(), string2.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char a = static_cast<unsigned char>(string1[i]);
    unsigned char b = static_cast<unsigned char>(string2[i]);
    if (a >= 'A' && a <= 'Z')
      a = a - 'A' + 'a';
    if (b >= 'A' && b <= 'Z')
      b = b - 'A' + 'a';
    if (a != b)
      return a < b ? -1 : 1;
  }
  if (string1.size() == string2.size())
    return 0;
  return string1.size() < string2.size() ? -1 : 1;
}

void FilePath::StripTrailingSeparatorsInternal() {
  // Index 1, not 0: a path of separators keeps its first one. Two leading
  // separators ("//") are kept together unless there were more than two.
  const StringType::size_type start = 1;
  StringType::size_type last_stripped = StringType::npos;
  for (StringType::size_type pos = path_.length();
       pos > start && IsSeparator(path_[pos - 1]); --pos) {
    // "///" is cut at 3 and, as last_stripped is then 3, at 2 as well, which leaves "/". "//"
    // arrives at 2 with nothing stripped and stays. "a/" is cut at 2, since its first character is
    // no separator.
    if (pos != start + 1 || last_stripped == start + 2 ||
        !IsSeparator(path_[start - 1])) {
      path_.resize(pos - 1);
      last_stripped = pos;
    }
  }
}

std::ostream& operator<<(std::ostream& out, const FilePath& file_path) {
  return out << file_path.value();
}

}  // namespace base
