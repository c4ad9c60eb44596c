/*
 * Turns FamilyData into the lines of ORDER and back. Reading goes through OrderLines, which hands
 * out one cleaned line at a time; the helpers take lines strictly in file order and stop at the
 * first one that is absent or is a bad count. Since fields are known only by position, readOrder
 * with readRest and writeOrder must go through them in the same sequence. Whatever was stored
 * before a stop is still returned to the caller.
 */
#include "family/order_file.h"

#include <algorithm>
#include <optional>

#include "platform/text_blanks.h"

namespace calc::family {

namespace {

constexpr std::string_view kOrderFile = "ORDER";

// Lines of the file; a control character inside a line is shown as a blank, so nothing read
// can move the cursor or break a message.
class OrderLines {
 public:
  explicit OrderLines(std::string content) : in_(std::move(content)) {}

  std::optional<std::string> next() {
    if (in_.eof()) return std::nullopt;
    std::string line = in_.line();
    // The cast matters where char is signed: a character above 127 would otherwise be negative,
    // count as below 32 and be blanked.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
    return line;
  }

  // A count line: blanks around digits only. Anything else, or the end of the file, is damage
  // after which nothing more is read.
  std::optional<int> count() {
    const auto line = next();
    if (!line) return std::nullopt;
    const std::string digits = withoutOuterBlanks(*line);
    // At most six digits means 999999 at the highest, which stoi can convert without overflow. A
    // minus sign fails the digit test, so a count is never negative.
    if (digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    return std::stoi(digits);
  }

 private:
  TextReader in_;
};

std::string cut(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

// Reads `count` entries with `read_one`, keeping the first `limit`; false at the end of the
// file or on damage.
template <typename ReadOne>
bool readEntries(OrderLines& lines, int limit, int& kept, ReadOne read_one) {
  const auto count = lines.count();
  if (!count) return false;
  kept = 0;
  for (int i = 0; i < *count; ++i) {
    // Entries beyond the limit are still read, with -1 telling read_one to discard them, so that
    // the following lines keep their places. With a count of 25 and a limit of 20, the last five
    // are consumed and dropped.
    if (!read_one(i < limit ? i : -1)) return false;
    // Raised only after an entry has been read in full, so when the file stops short, kept covers
    // just the complete ones.
    if (i < limit) kept = i + 1;
  }
  return true;
}

bool readPersons(OrderLines& lines, PersonList& list) {
  return readEntries(lines, kListLimit, list.count, [&](int at) {
    const auto line = lines.next();
    if (!line) return false;
    if (at >= 0) list.entries[static_cast<std::size_t>(at)] = fitRecord(*line);
    return true;
  });
}

bool readRest(OrderLines& lines, FamilyData& data) {
  for (std::string* record : {&data.child, &data.father, &data.mother}) {
    const auto line = lines.next();
    if (!line) return false;
    *record = fitRecord(*line);
    // Cut on loading as well as after editing, so a longer name in the file is brought to the same
    // 8 characters.
    if (record == &data.child) cutChildName(data.child);
  }
  // Sisters come before brothers in the file, unlike in the menu.
  for (PersonList* list : {&data.sisters, &data.brothers, &data.friends, &data.relatives}) {
    if (!readPersons(lines, *list)) return false;
  }
  const auto phone = lines.next();
  if (!phone) return false;
  data.phone = cut(*phone, kPhoneWidth);
  const bool pets = readEntries(lines, kListLimit, data.pet_count, [&](int at) {
    // Both lines are fetched before anything is stored; a file that ends after the animal leaves
    // that pet out entirely.
    const auto animal = lines.next();
    if (!animal) return false;
    const auto name = lines.next();
    if (!name) return false;
    if (at >= 0)
      data.pets[static_cast<std::size_t>(at)] = {cut(*animal, kPetWidth), cut(*name, kPetWidth)};
    return true;
  });
  if (!pets) return false;
  const auto school = lines.next();
  if (!school) return false;
  data.school = cut(*school, kPhoneWidth);
  return readEntries(lines, kHobbyLimit, data.hobby_count, [&](int at) {
    const auto line = lines.next();
    if (!line) return false;
    if (at >= 0) data.hobbies[static_cast<std::size_t>(at)] = cut(*line, kHobbyWidth);
    return true;
  });
}

void writePersons(TextWriter& out, const PersonList& list) {
  out.number(list.count).lineEnd();
  for (int i = 0; i < list.count; ++i)
    out.text(list.entries[static_cast<std::size_t>(i)]).lineEnd();
}

}  // namespace

FamilyData readOrder(const Folder& disk) {
  FamilyData data;
  // An absent file is treated as empty content, which leaves the blank defaults of FamilyData in
  // place.
  OrderLines lines(disk.read(kOrderFile).value_or(""));
  for (std::string& text : data.address) {
    const auto line = lines.next();
    if (!line) return data;
    text = cut(*line, kAddressWidth);
  }
  // The result is not needed: whether reading finished or stopped early, data holds what was
  // found.
  readRest(lines, data);
  return data;
}

// Only the entries below each count are written, so compact should have run first. The text is put
// together in memory and handed to the disk in one write, whose result tells the caller whether it
// was taken.
bool writeOrder(Folder& disk, const FamilyData& data) {
  TextWriter out;
  for (const std::string& text : data.address) out.text(text).lineEnd();
  for (const std::string* record : {&data.child, &data.father, &data.mother}) {
    out.text(*record).lineEnd();
  }
  for (const PersonList* list : {&data.sisters, &data.brothers, &data.friends, &data.relatives}) {
    writePersons(out, *list);
  }
  out.text(data.phone).lineEnd();
  out.number(data.pet_count).lineEnd();
  for (int i = 0; i < data.pet_count; ++i) {
    const Pet& pet = data.pets[static_cast<std::size_t>(i)];
    out.text(pet.animal).lineEnd().text(pet.name).lineEnd();
  }
  out.text(data.school).lineEnd();
  out.number(data.hobby_count).lineEnd();
  for (int i = 0; i < data.hobby_count; ++i) {
    out.text(data.hobbies[static_cast<std::size_t>(i)]).lineEnd();
  }
  return disk.write(kOrderFile, out.content());
}

}  // namespace calc::family
