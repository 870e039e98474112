// The objects' pictures beside the base: which file is whose picture, the
// folder as it is listed, and what is refused unread.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "storage/cp1251.h"
#include "storage/picture_files.h"
#include "support/base_fixtures.h"
#include "support/temp_dir.h"

using namespace storage;
using testing_support::WriteAll;

namespace {

ObjectRecord Named(const std::string& utf8) {
  ObjectRecord record;
  record.fields[0].Store(*Utf8ToCp1251(utf8));
  return record;
}

std::vector<PictureFile> Files(std::initializer_list<const char*> names) {
  std::vector<PictureFile> files;
  for (const char* name : names) files.push_back(PictureFile{name, {}});
  return files;
}

// The names of the files `match` gives object `i`.
std::vector<std::string> Of(const PictureMatch& match, const std::vector<PictureFile>& files,
                            std::size_t i) {
  std::vector<std::string> names;
  for (std::size_t f : match.of_object[i]) names.push_back(files[f].name);
  return names;
}

}  // namespace

TEST(PictureNames, AnObjectsNameGivesItsPicturesStemByOneRule) {
  const struct {
    const char* object;
    const char* stem;
  } kCases[] = {
      {"Волк", "Волк"},
      {"Бурый медведь", "Бурый медведь"},
      // Blanks at the start stay; at the end Windows would drop them.
      {" Ёж", " Ёж"},
      {"Ёж ", "Ёж_"},
      // «ё» is a letter of its own, never "е".
      {"Степной орёл", "Степной орёл"},
      // A slash or backslash would make a folder of it; a colon is a drive.
      {"Кит/акула", "Кит_акула"},
      {"C:\\кот", "C__кот"},
      {"Кто? «Он»!", "Кто_ «Он»!"},
      // Dots inside stay; at the end Windows drops them, at the start the
      // file would be hidden.
      {"Мышь обыкн.", "Мышь обыкн_"},
      {"v1.2 вид", "v1.2 вид"},
      {".Кот", "_Кот"},
      {"...", "___"},
      {"con", "con_"},
      {"", "_"},
  };
  for (const auto& c : kCases) EXPECT_EQ(PictureStem(*Utf8ToCp1251(c.object)), c.stem) << c.object;
}

TEST(PictureNames, ALongNameIsCutAtAWholeCharacterWithinAFileNamesBytes) {
  // 150 letters of two bytes each in UTF-8: 300 bytes, more than a name can
  // take with its ending and a temporary suffix.
  std::string name;
  for (int i = 0; i < 150; ++i) name += "ж";
  const std::string stem = PortableStem(name);
  EXPECT_EQ(stem.size(), 200u);
  EXPECT_TRUE(IsUtf8(stem));
  // "…" is three bytes: the cut falls before one that does not fit whole.
  std::string dots = "ж";
  for (int i = 0; i < 80; ++i) dots += "…";
  EXPECT_EQ(PortableStem(dots).size(), 2u + 66 * 3);
}

// Each object finds the files named after it, in either case, with "ё" and
// "й" as macOS writes them (a letter and a combining mark); the exact name
// first, then the endings in order; the rest belong to no object.
TEST(PictureNames, FilesAreFoundByTheObjectsNameAsAPersonReadsIt) {
  const std::vector<ObjectRecord> objects = {Named("Волк"),        Named("Ёж"),   Named("Кит/акула"),
                                             Named("Мышь обыкн."), Named("Лось"), Named("Бурый медведь"),
                                             Named("Майна")};
  const std::vector<PictureFile> files = Files(
      {"волк.JPG", "Волк.png", "Волк.jpg", "Волк.webp", "ёж.jpeg", "Кит_акула.jpg", "Мышь обыкн_.png",
       "Мышь обыкн.png", "бурый МЕДВЕДЬ.Png", "Ма\xD0\xB8\xCC\x86на.jpg", "Кот.jpg", "Волк .jpg"});
  const PictureMatch match = MatchPictures(objects, files);
  ASSERT_EQ(match.of_object.size(), objects.size());
  EXPECT_EQ(Of(match, files, 0),
            (std::vector<std::string>{"Волк.jpg", "Волк.png", "Волк.webp", "волк.JPG"}));
  EXPECT_EQ(Of(match, files, 1), (std::vector<std::string>{"ёж.jpeg"}));
  EXPECT_EQ(Of(match, files, 2), (std::vector<std::string>{"Кит_акула.jpg"}));
  EXPECT_EQ(Of(match, files, 3), (std::vector<std::string>{"Мышь обыкн_.png"}));
  EXPECT_TRUE(Of(match, files, 4).empty());
  EXPECT_EQ(Of(match, files, 5), (std::vector<std::string>{"бурый МЕДВЕДЬ.Png"}));
  EXPECT_EQ(Of(match, files, 6), (std::vector<std::string>{"Ма\xD0\xB8\xCC\x86на.jpg"}));
  std::vector<std::string> unmatched;
  for (std::size_t f : match.unmatched) unmatched.push_back(files[f].name);
  EXPECT_EQ(unmatched, (std::vector<std::string>{"Мышь обыкн.png", "Кот.jpg", "Волк .jpg"}));
}

TEST(PictureNames, TwoObjectsWhoseNamesDifferOnlyInCaseShareOneFile) {
  const std::vector<ObjectRecord> objects = {Named("Ёж"), Named("ЁЖ")};
  const std::vector<PictureFile> files = Files({"ЁЖ.jpg"});
  const PictureMatch match = MatchPictures(objects, files);
  EXPECT_EQ(Of(match, files, 0), (std::vector<std::string>{"ЁЖ.jpg"}));
  EXPECT_EQ(Of(match, files, 1), (std::vector<std::string>{"ЁЖ.jpg"}));
  EXPECT_EQ(PictureKey("ЁЖ"), PictureKey("е\xCC\x88ж"));
  EXPECT_NE(PictureKey("Ёж"), PictureKey("Еж"));
}

TEST(PictureNames, WhatCountsAsAPictureFile) {
  for (const char* name : {"Волк.jpg", "Волк.JPEG", "a.png", "Лось.WebP", "v1.2 вид.jpg"})
    EXPECT_TRUE(IsPictureName(name)) << name;
  for (const char* name :
       {"", ".jpg", "._Волк.jpg", "Волк", "Волк.gif", "Волк.jpg.txt", "a/b.jpg", "таб\t.png"})
    EXPECT_FALSE(IsPictureName(name)) << name;
}

class PicturesFolderTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
};

TEST_F(PicturesFolderTest, TheListingHoldsPictureFilesOnly) {
  bool folder = true;
  std::vector<PictureFile> files;
  ASSERT_TRUE(ListPictures(folder, files).ok());
  EXPECT_FALSE(folder);

  ASSERT_EQ(::mkdir(kPicturesFolder, 0755), 0);
  for (const char* name :
       {"Волк.jpg", "Лиса.png", "Заметки.txt", ".скрытый.jpg", "Волк.jpg.tmp-12-0-345678"})
    WriteAll(PicturePath(name), "x");
  ASSERT_EQ(::mkdir(PicturePath("Папка.jpg").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("/etc/passwd", PicturePath("Ссылка.png").c_str()), 0);
  ASSERT_EQ(::mkfifo(PicturePath("Канал.jpg").c_str(), 0644), 0);
  ASSERT_TRUE(ListPictures(folder, files).ok());
  EXPECT_TRUE(folder);
  std::vector<std::string> names;
  for (const auto& file : files) names.push_back(file.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Волк.jpg", "Лиса.png"}));
  EXPECT_EQ(files[0].stamp.size, 1);
}

TEST_F(PicturesFolderTest, ALinkInTheFoldersPlaceIsNoPicturesFolder) {
  ASSERT_EQ(::mkdir("elsewhere", 0755), 0);
  WriteAll("elsewhere/Волк.jpg", "x");
  ASSERT_EQ(::symlink("elsewhere", kPicturesFolder), 0);
  bool folder = true;
  std::vector<PictureFile> files;
  ASSERT_TRUE(ListPictures(folder, files).ok());
  EXPECT_FALSE(folder);
  EXPECT_TRUE(files.empty());
}

TEST_F(PicturesFolderTest, APictureIsReadUpToItsLimitNeverThroughALinkOrAFifo) {
  ASSERT_EQ(::mkdir(kPicturesFolder, 0755), 0);
  WriteAll(PicturePath("Волк.jpg"), "picture");
  std::string bytes;
  ASSERT_TRUE(ReadPicture("Волк.jpg", bytes).ok());
  EXPECT_EQ(bytes, "picture");

  // A sparse file past the limit is refused without reading it.
  {
    const int fd = ::open(PicturePath("Огромный.png").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxPictureBytes) + 1), 0);
    ::close(fd);
  }
  EXPECT_TRUE(ReadPicture("Огромный.png", bytes).IsTooLarge());
  ASSERT_EQ(::mkfifo(PicturePath("Канал.jpg").c_str(), 0644), 0);
  EXPECT_EQ(ReadPicture("Канал.jpg", bytes).code(), kNotRegularFile);
  ASSERT_EQ(::symlink("/etc/passwd", PicturePath("Ссылка.png").c_str()), 0);
  EXPECT_FALSE(ReadPicture("Ссылка.png", bytes).ok());
  EXPECT_TRUE(ReadPicture("Нет.png", bytes).IsNotFound());
}
