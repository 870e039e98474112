#pragma once
// The base as a printed identification key: numbered steps, each a question
// and the values it takes among the objects still possible, each value
// leading to a later step or to the object the consultation then lists
// alone. The key walks the questions in the consultation's fixed order and
// offers what the consultation offers (distinct non-empty values in unsigned
// byte order); a question on which all the remaining objects agree is
// skipped. An object whose value is empty at a question it has to answer
// drops out there: the consultation never offers an empty answer.

#include <string>
#include <vector>

#include "storage/base_snapshot.h"

namespace inference {

// Where an answer (or the start of the key) leads.
struct KeyTarget {
  enum class Kind {
    kNothing,  // no object: every one dropped out (only as the start)
    kStep,     // step `step`
    kObject,   // rows[0], listed alone
    kTwins,    // rows, listed together whatever else is answered
  };
  Kind kind = Kind::kNothing;
  int step = 0;
  std::vector<int> rows = {};  // 1-based, file order
  // kTwins: the question at which every one of them has an empty value (the
  // consultation lists them together after the question before it and gets
  // no further); 0 when they agree in every question left.
  int blocked_at = 0;
};

struct KeyOption {
  std::string value;  // Windows-1251
  KeyTarget target;
};

struct KeyStep {
  int number = 0;
  int from = 0;                    // the step whose answer leads here; 0 for the first step
  int question = 0;                // 1..5
  std::vector<KeyOption> options;  // in the order the consultation offers them
  std::vector<int> dropped;        // rows with an empty value here
};

// An object the key cannot lead to.
struct DroppedObject {
  int row = 0;
  int question = 0;  // whose value it has empty
  int step = 0;      // the step it drops out at; 0 when none (question 1 of the whole base)
  // The objects the consultation lists it with after the question before
  // `question`; empty when it never lists it at all.
  std::vector<int> listed_with;
};

// One answer on an object's way through the key.
struct PathStep {
  int step = 0;
  int option = -1;  // index into the step's options; -1 where the object drops out
};

struct IdentificationKey {
  KeyTarget start;
  std::vector<KeyStep> steps;          // step n at index n - 1, numbered breadth first
  std::vector<DroppedObject> dropped;  // in row order
  // For object row r at index r - 1: the steps it passes and the answer it
  // takes at each.
  std::vector<std::vector<PathStep>> paths;
};

IdentificationKey BuildIdentificationKey(const storage::BaseSnapshot& base);

// The key as a reader sees it, line by line; each text is Windows-1251.
struct KeyLine {
  enum class Kind {
    kTitle,    // the document's title
    kText,     // a paragraph
    kHeading,  // a part's heading
    kStep,     // a step: its number and question
    kOption,   // an answer (`text`) and where it leads (`target`)
    kEntry,    // an indented line: an object the key cannot lead to
    kWay,      // an indented line: an object and the steps to it
    kGap,      // an empty line
  };
  Kind kind = Kind::kText;
  std::string text;
  std::string target = {};
  // kStep: its number; kOption: the step the answer leads to (0 where it
  // names objects). A reader that follows links goes by it.
  int step = 0;
  // kEntry, kWay: the object the line is about (its row, from 1).
  int row = 0;
};
std::vector<KeyLine> KeyDocument(const IdentificationKey& key, const storage::BaseSnapshot& base);

// The same as plain text, one Windows-1251 line each: options and entries
// indented by four blanks, an option's value and target joined by " — ".
std::vector<std::string> KeyTextLines(const std::vector<KeyLine>& document);

}  // namespace inference
