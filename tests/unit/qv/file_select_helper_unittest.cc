/*
 * Checks how a page's file chooser request becomes a native dialog and how a chosen folder becomes
 * a list of files. Accept types turn into at most one extension filter plus the all-files filter,
 * the chooser mode picks the kind of dialog, and folder listing works on a real temporary
 * directory. The functions under test are static and share no state, so the tests can run in any
 * order.
 */
#include "src/browser/file_select_helper.h"

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/strings/utf_string_conversions.h"
#include "gtest/gtest.h"

namespace {

using Types = std::vector<std::string>;

// Accept types arrive as UTF-16 in the real call, so the readable UTF-8 test strings are converted
// first.
std::unique_ptr<ui::SelectFileDialog::FileTypeInfo> FiltersFor(
    const Types& types) {
  std::vector<base::string16> accept;
  for (const std::string& type : types)
    accept.push_back(base::UTF8ToUTF16(type));
  return FileSelectHelper::GetFileTypesFromAcceptType(accept);
}

std::string Description(const ui::SelectFileDialog::FileTypeInfo& info) {
  return info.extension_description_overrides.empty()
             ? ""
             : base::UTF16ToUTF8(info.extension_description_overrides[0]);
}

TEST(FileSelectHelperTest, AcceptTypesMakeOneFilterAndTheAllFilesFilter) {
  // The two kinds of filter go together: if no accept type is usable, there is neither an
  // extension list nor an all-files entry. One wildcard gives its own description, while two
  // wildcards share the general "Custom Files".
  struct Case {
    Types accept;
    bool filtered;  // One extension list and the all-files filter.
    std::string description;
  } cases[] = {
      {{}, false, ""},
      // Invalid: upper case, a blank at the start, one character.
      {{".PNG", " image/png", "x"}, false, ""},
      // A type the table has no extension for does not count.
      {{"application/x-unknown"}, false, ""},
      {{".png"}, true, ""},
      {{"image/*"}, true, "Image Files"},
      {{"image/*", "audio/*"}, true, "Custom Files"},
      {{"text/html"}, true, "Custom Files"},
      {{"image/png"}, true, ""},
  };
  for (const Case& c : cases) {
    auto info = FiltersFor(c.accept);
    SCOPED_TRACE(c.accept.empty() ? "(none)" : c.accept[0]);
    EXPECT_EQ(info->include_all_files, c.filtered);
    EXPECT_EQ(info->extensions.size(), c.filtered ? 1u : 0u);
    EXPECT_EQ(Description(*info), c.description);
  }
  auto png = FiltersFor({".png"});
  // The filter holds the bare extension, so the leading dot of ".png" is removed.
  EXPECT_EQ(png->extensions[0], std::vector<std::string>{"png"});
  // A wildcard type expands to many extensions. The test looks for one known member, so it does
  // not depend on the full table or its order.
  auto images = FiltersFor({"image/*"});
  EXPECT_NE(std::find(images->extensions[0].begin(),
                      images->extensions[0].end(), "jpeg"),
            images->extensions[0].end());
}

TEST(FileSelectHelperTest, ModesChooseDialogTypes) {
  using content::FileChooserParams;
  EXPECT_EQ(FileSelectHelper::DialogTypeForMode(FileChooserParams::Open),
            ui::SelectFileDialog::SELECT_OPEN_FILE);
  EXPECT_EQ(
      FileSelectHelper::DialogTypeForMode(FileChooserParams::OpenMultiple),
      ui::SelectFileDialog::SELECT_OPEN_MULTI_FILE);
  EXPECT_EQ(
      FileSelectHelper::DialogTypeForMode(FileChooserParams::UploadFolder),
      ui::SelectFileDialog::SELECT_FOLDER);
  EXPECT_EQ(FileSelectHelper::DialogTypeForMode(FileChooserParams::Save),
            ui::SelectFileDialog::SELECT_SAVEAS_FILE);
}

TEST(FileSelectHelperTest, ListingIsBoundedAndLeavesDirectoriesOut) {
  char dir[] = "/tmp/qv-list-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string root = dir;
  // The tree has three files, one full directory and one empty one. The directories must not show
  // up in the result, but the files inside "sub" must.
  ASSERT_EQ(0, mkdir((root + "/sub").c_str(), 0700));
  ASSERT_EQ(0, mkdir((root + "/empty").c_str(), 0700));
  for (const char* name : {"/a", "/sub/b", "/sub/c"})
    fclose(fopen((root + name).c_str(), "w"));
  bool ok = false;
  auto files = FileSelectHelper::ListFiles(base::FilePath(root), 100, &ok);
  EXPECT_TRUE(ok);
  std::vector<std::string> names;
  // Cutting off the root makes the names independent of the random directory: root + "/sub/b"
  // becomes "/sub/b".
  for (const auto& file : files)
    names.push_back(file.value().substr(root.size()));
  // The order in which a file system lists its entries is not fixed, so the names are sorted
  // before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"/a", "/sub/b", "/sub/c"}));
  // Three files exist, so a limit of 2 has to cut the listing short.
  EXPECT_EQ(FileSelectHelper::ListFiles(base::FilePath(root), 2, &ok).size(),
            2u);
  FileSelectHelper::ListFiles(base::FilePath(root + "/missing"), 10, &ok);
  EXPECT_FALSE(ok);
  // rmdir works only on empty directories, so the files go first, then the subdirectories and the
  // root last.
  for (const char* name : {"/a", "/sub/b", "/sub/c"})
    unlink((root + name).c_str());
  rmdir((root + "/sub").c_str());
  rmdir((root + "/empty").c_str());
  rmdir(dir);
}

}  // namespace
