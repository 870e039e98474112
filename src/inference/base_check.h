#pragma once
// The base check: what in a knowledge base keeps a consultation from telling
// its objects apart, and the damage the loaders pass over. Each finding names
// the object row (1-based, file order) and the column (0 the name, 1..5 an
// attribute) it concerns, where it concerns one.

#include <string>
#include <vector>

#include "storage/base_snapshot.h"

namespace inference {

struct Finding {
  enum class Kind {
    kDuplicateName,        // rows[0], rows[1]: same name
    kIndistinguishable,    // rows[0], rows[1]: all five attributes equal
    kNearDuplicateValues,  // column, rows[0], rows[1]: differ in case or blanks only
    kConstantAttribute,    // column: one value for every object
    kEmptyBaseName,
    kEmptyQuestion,       // column: question k
    kEmptyValue,          // row, column: a field with no text
    kLeftOutRecords,      // count: whole records after the first 30
    kPartialTail,         // count: bytes of a partial record at the end
    kShortQuestionsFile,  // count: bytes of the questions file, short of a record
    kLongLength,          // row (0: the questions), column, count: the length byte
    kUndefinedByte,       // row (0: the questions), column: byte 0x98
    kNeverAlone,          // row, rows: the objects it still shares the listing with
    // An interrupted change of both files, not finished yet; count 1: one
    // file replaced and the other not, so the base cannot be read meanwhile.
    // For the three below, values: each temporary file that holds the
    // change, then the base file it becomes.
    kUnfinishedChange,
    kChangeConflict,  // ... and a base file changed after it
    kChangeDamaged,   // ... and a temporary file not as it was written
    kJournalDamaged,  // a journal the program did not write whole; values: temporary files
    kLeftoverFiles,   // values: temporary files of interrupted writes
    kMixedLetters,    // row, column: a word of Latin and Cyrillic letters; values: the
                      // field's text, the letters of the fewer kind in that word;
                      // count: 1 when those are Latin, 0 when Cyrillic
    // The objects' pictures, where the base has a pictures' folder. File
    // names in values are as the folder holds them (UTF-8), after the
    // object's name (Windows-1251) where a finding names an object.
    kPictureMissing,      // row: values: name, the stem its picture file would have
    kPictureSeveral,      // row: values: name, then its files, the one shown first
    kPictureShared,       // rows: names that differ yet give one picture file; values: the names
    kPictureUnmatched,    // values: a picture file that belongs to no object
    kPicturesUnreadable,  // values: why the pictures' folder could not be listed (UTF-8)
    kPictureUnreadable,   // row: values: name, why its picture cannot be read (UTF-8); found
                          // by whoever decodes pictures, not by CheckBase
  };
  Kind kind = Kind::kEmptyBaseName;
  int row = 0;      // the object the finding points at; 0 when none
  int column = -1;  // 0 name (or base name), 1..5; -1 when none
  std::vector<int> rows = {};
  long long count = 0;
  std::vector<std::string> values = {};  // Windows-1251 texts the finding quotes
};

// The findings about the objects' pictures that CheckBase makes (none for a
// base without a pictures' folder).
std::vector<Finding> PictureFindings(const storage::BaseSnapshot& base);

struct CheckReport {
  std::vector<Finding> findings;
  // For object row r at index r - 1: the question after which the
  // consultation lists it alone (1..5), or 0 when it never does.
  std::vector<int> alone_after;
};

CheckReport CheckBase(const storage::BaseSnapshot& base);
// The findings of CheckBase about what an interrupted change left (a
// picture the change removes is a pair of its path and an empty text): also
// for a base that cannot be read while that change is unfinished.
std::vector<Finding> LeftoverFindings(const storage::Leftovers& leftovers);

// The finding as one line of text (UTF-8) in the user's language
// (wording::Tr), naming rows, columns and the texts it quotes.
std::string Describe(const Finding& finding);

}  // namespace inference
