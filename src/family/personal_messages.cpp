/*
 * Turns the family facts into lists of names, birthday records and short messages. makeProducts
 * builds a Builder, whose constructor picks the needed fields of each record into a Person; make()
 * then runs the steps in turn, and they append to the shared products_. Entries pass through two
 * gates: person() for the lists and birthdays, message() for the texts, and both drop what is too
 * long rather than cut it. The order of the calls in make() is therefore the order of the
 * messages.
 */
#include "family/personal_messages.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "shared/birth_dates.h"

namespace calc::family {

namespace {

constexpr std::size_t kLongestLabel = 20;
constexpr std::size_t kLongestLine = 13;

constexpr std::array<std::string_view, 10> kNumberWords = {"ZERO", "ONE", "TWO",   "THREE", "FOUR",
                                                           "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};

// n must be 0 to 9, because the array is indexed without a check. arithmetic() needs no more than
// 5, and phone() skips larger counts before it asks for a word.
std::string word(int n) {
  return std::string(kNumberWords[static_cast<std::size_t>(n)]);
}

// The facts of one record that the messages use.
struct Person {
  std::string name;
  std::string hair;
  std::string eye;
  std::string relation;
  std::string city;
  Birthday birthday;
};

Person personOf(const std::string& record) {
  // Each field ends at its own width, so a colour that fills it does not run into the next.
  return Person{fieldText(record, kName),     fieldText(record, kHair), fieldText(record, kEye),
                fieldText(record, kRelation), fieldText(record, kCity), birthdayOf(record)};
}

// Takes the first `count` entries and keeps their order, which the labels and messages then
// follow.
std::vector<Person> peopleOf(const PersonList& list) {
  std::vector<Person> people;
  for (int i = 0; i < list.count; ++i) {
    people.push_back(personOf(list.entries[static_cast<std::size_t>(i)]));
  }
  return people;
}

// Months count from 1 and the array from 0. Callers test hasMonth() first, since a month of 0
// would wrap to a huge index.
std::string monthName(const Person& person) {
  return std::string(kMonthNames[static_cast<std::size_t>(person.birthday.month - 1)]);
}

// The relation AUNT and the name MAY give "AUNT MAY"; with no relation the name stands alone,
// without a leading blank.
std::string relativeLabel(const Person& person) {
  return person.relation.empty() ? person.name : person.relation + " " + person.name;
}

class Builder {
 public:
  Builder(const FamilyData& data, int current_year)
      : data_(data),
        current_year_(current_year),
        child_(personOf(data.child)),
        father_(personOf(data.father)),
        mother_(personOf(data.mother)),
        brothers_(peopleOf(data.brothers)),
        sisters_(peopleOf(data.sisters)),
        friends_(peopleOf(data.friends)),
        relatives_(peopleOf(data.relatives)) {}

  // Run this once per Builder: the steps append to products_ and nothing empties it, so a second
  // call would return every list doubled.
  FamilyProducts make() {
    products_.child_name = child_.name;
    listPeople();
    parents();
    arithmetic();
    fixed();
    aboutTheChild();
    phone();
    birthMonths();
    relativesCities();
    youngerOrOlder();
    brothersSistersFriends();
    looks();
    return products_;
  }

 private:
  // A label over 20 characters keeps the person out of all three lists. Otherwise the progress
  // line is added even for an empty name, the friend list needs a name, and a birthday record
  // needs a complete date.
  void person(const std::string& label, const Person& who) {
    if (label.size() > kLongestLabel) return;
    products_.progress.push_back(label);
    if (!who.name.empty()) products_.friend_list.push_back(label);
    if (who.birthday.complete()) {
      products_.birthdays.push_back(
          {label, who.birthday.year_2digit, who.birthday.month, who.birthday.day});
    }
  }

  // The parents are listed as DAD and MOM whatever their names are, yet person() still looks at
  // the real name to decide about the friend list.
  void listPeople() {
    person("DAD", father_);
    person("MOM", mother_);
    person(child_.name, child_);
    for (const Person& who : brothers_) person(who.name, who);
    for (const Person& who : sisters_) person(who.name, who);
    for (const Person& who : relatives_) person(relativeLabel(who), who);
    for (const Person& who : friends_) person(who.name, who);
  }

  // A message is kept only when every line fits the puzzle's 13 columns.
  void message(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
      // One long line drops the whole message, not just that line. A child's name of 8 letters
      // makes the line with " NEVER" 14 characters, so that message is left out; with 7 letters it
      // just fits.
      if (line.size() > kLongestLine) return;
      if (!text.empty()) text += '\r';
      text += line;
    }
    products_.messages.push_back(text);
  }

  void parents() {
    // The pairs hold pointers, so no Person is copied. Each fact has its own test, and a missing
    // hair colour does not cost the parent the message about the eyes.
    for (const auto& [who, label] : {std::pair{&father_, "DAD"}, std::pair{&mother_, "MOM"}}) {
      const std::string l(label);
      if (!who->name.empty()) message({"MY " + l + "'S", "NAME IS", who->name});
      if (!who->hair.empty()) message({l + "'S HAIR", "IS " + who->hair});
      if (!who->eye.empty()) message({l + " HAS", who->eye, "EYES"});
    }
  }

  void arithmetic() {
    // Gives 1 + 0, 1 + 3, 2 + 0 and 2 + 3, so the sums run from ONE to FIVE.
    for (int a : {1, 2}) {
      for (int b : {0, 3}) message({word(a) + " PLUS", word(b) + " IS", word(a + b)});
    }
    for (int a : {4, 3}) {
      for (int b : {2, 3}) {
        message({word(a) + " TAKE", "AWAY " + word(b), "IS " + word(a - b)});
        // Three take away three still makes a message, with ZERO as the result, but equal numbers
        // cannot be called greater or smaller.
        if (a == b) continue;
        message({word(a) + " IS", "GREATER THAN", word(b)});
        message({word(b) + " IS", "SMALLER THAN", word(a)});
      }
    }
  }

  void fixed() {
    message({"MATH IS FUN", "ON THE", "COMPUTER"});
    message({"ARITHEMETIC", "IS FUN TO", "LEARN"});
    message({"ARITHEMETIC", "IS FUN TO", "DO"});
    message({"NUMERIA", "IS FUN"});
    message({"CALCULIA", "IS FUN"});
    message({"NUMERIA", "MAKES MATH", "FUN AND EASY"});
    message({"CALCULIA", "MAKES MATH", "FUN AND EASY"});
    message({"HEALTHY FOOD", "MAKES KIDS", "HEALTHY"});
    message({"BRUSH YOUR", "TEETH AFTER", "EVERY MEAL"});
    if (!child_.name.empty()) message({child_.name + " NEVER", "TALKS TO", "STRANGERS"});
    message({"NEVER TAKE", "CANDY FROM", "A STRANGER!"});
  }

  void aboutTheChild() {
    const std::string& name = child_.name;
    if (!child_.city.empty()) message({name, "LIVES IN", child_.city});
    if (!data_.school.empty()) message({name + " GOES", "TO " + data_.school, "SCHOOL"});
    for (int i = 0; i < data_.hobby_count; ++i) {
      message({name, "LIKES TO", data_.hobbies[static_cast<std::size_t>(i)]});
    }
    for (int i = 0; i < data_.pet_count; ++i) {
      const Pet& pet = data_.pets[static_cast<std::size_t>(i)];
      // A pet needs both its name and its animal, as the message uses the two together.
      if (!pet.animal.empty() && !pet.name.empty()) message({pet.name, "IS OUR PET", pet.animal});
    }
    if (child_.birthday.hasMonth()) {
      message({name + "'S", "BIRTHDAY IS", "IN " + monthName(child_)});
    }
  }

  void phone() {
    if (data_.phone.empty()) return;
    for (int d = 0; d <= 9; ++d) {
      int n = 0;
      // Counts how often the digit d stands in the number; hyphens, blanks and other characters
      // match no digit.
      for (const char c : data_.phone) n += c == '0' + d ? 1 : 0;
      // Ten of a digit or more have no word.
      if (n > 9) continue;
      // For 555-1266 this gives "ONE ONE", "TWO SIXES", "THREE FIVES" and, for a digit that does
      // not occur, "ZERO ZEROS". The longest such line has 12 characters, so the width limit drops
      // none of them.
      const std::string ending = n == 1 ? "" : d == 6 ? "ES" : "S";
      message({"OUR PHONE", "NUMBER HAS", word(n) + " " + word(d) + ending});
    }
  }

  void bornIn(const std::string& label, const Person& who) {
    // Only the month is needed here, so a birthday that is not complete can still give a message.
    if (who.birthday.hasMonth()) message({label, "WAS BORN IN", monthName(who)});
  }

  void birthMonths() {
    bornIn("MY DAD", father_);
    bornIn("MY MOM", mother_);
    for (const Person& who : friends_) bornIn(who.name, who);
    for (const Person& who : brothers_) bornIn(who.name, who);
    for (const Person& who : sisters_) bornIn(who.name, who);
    for (const Person& who : relatives_) {
      // Relatives without a relation are passed over, although relativeLabel() could fall back on
      // the name.
      if (!who.relation.empty()) bornIn(relativeLabel(who), who);
    }
  }

  void relativesCities() {
    for (const Person& who : relatives_) {
      if (!who.relation.empty() && !who.city.empty()) {
        message({who.relation, who.name + " LIVES", "IN " + who.city});
      }
    }
  }

  // Both years through the calendar's window: a child born in 85 is older than a friend
  // born in 16.
  void youngerOrOlder() {
    // Without the child's own year there is nothing to compare with, so the whole step is skipped.
    if (!child_.birthday.year_known) return;
    const int child_year = fullBirthYear(child_.birthday.year_2digit, current_year_);
    for (const std::vector<Person>* group : {&brothers_, &sisters_, &friends_}) {
      for (const Person& who : *group) {
        if (!who.birthday.year_known) continue;
        const int year = fullBirthYear(who.birthday.year_2digit, current_year_);
        // Only years are compared, so two people born in the same year get no message: the years
        // cannot tell who is older.
        if (year == child_year) continue;
        // A later birth year means younger: with the child born in 2016 and a brother in 2010, the
        // message reads "I AM / YOUNGER THAN" and his name.
        message({"I AM", std::string(child_year > year ? "YOUNGER" : "OLDER") + " THAN", who.name});
      }
    }
  }

  void iHaveA(const std::string& what, const Person& who) {
    // A relative with no relation would read "I HAVE A / NAMED".
    if (what.empty()) return;
    // Chooses the article by the first letter: "I HAVE AN / AUNT NAMED" but "I HAVE A / COUSIN
    // NAMED". front() needs the test for empty text above.
    const bool vowel = std::string_view("AEIOU").find(what.front()) != std::string_view::npos;
    // " NAMED" takes 6 of the 13 columns, so a relation over 7 letters gives no message; BROTHER
    // fits exactly.
    message({vowel ? "I HAVE AN" : "I HAVE A", what + " NAMED", who.name});
  }

  void brothersSistersFriends() {
    for (const Person& who : brothers_) iHaveA("BROTHER", who);
    for (const Person& who : sisters_) iHaveA("SISTER", who);
    for (const Person& who : friends_) iHaveA("FRIEND", who);
    for (const Person& who : relatives_) iHaveA(who.relation, who);
  }

  void looks() {
    for (const std::vector<Person>* group : {&brothers_, &sisters_, &friends_}) {
      for (const Person& who : *group) {
        if (!who.hair.empty()) message({who.name + "'S", "HAIR IS", who.hair});
        if (!who.eye.empty()) message({who.name, "HAS " + who.eye, "EYES"});
      }
    }
    for (const Person& who : relatives_) {
      // Both messages below begin with "MY" and the relation, so a relative without one is left
      // out.
      if (who.relation.empty()) continue;
      if (!who.hair.empty()) message({"MY " + who.relation, who.name + " HAS", who.hair + " HAIR"});
      if (!who.eye.empty()) message({"MY " + who.relation, who.name + " HAS", who.eye + " EYES"});
    }
  }

  // A reference, not a copy: the school, hobbies, pets and phone are read from it during make(),
  // so the facts must outlive the Builder.
  const FamilyData& data_;
  int current_year_ = 2000;
  Person child_;
  Person father_;
  Person mother_;
  std::vector<Person> brothers_;
  std::vector<Person> sisters_;
  std::vector<Person> friends_;
  std::vector<Person> relatives_;
  FamilyProducts products_;
};

}  // namespace

FamilyProducts makeProducts(const FamilyData& data, int current_year) {
  return Builder(data, current_year).make();
}

}  // namespace calc::family
