/*
 * Puts a problem's numbers, object and people into one of three stories for its operation.
 * tellStory picks the builder by operation, and the builder picks the wording by story number.
 * Each builder returns the story, ending in its question, together with the number sentence made
 * from the same two numbers. The texts come back as one unbroken line, and the answer is never
 * written into them.
 */
#include "funpack1/picture_stories.h"

#include "funpack1/picture_objects.h"
#include "funpack1/screen_text.h"
#include "platform/numtext.h"

namespace calc::funpack1 {

namespace {

// The index is used unchecked, so it must lie in 0 to kObjectCount - 1.
const PictureObject& objectOf(int object) {
  return pictureObjects()[static_cast<std::size_t>(object)];
}

// "1 DUCK", "3 DUCKS"; with a word between: "3 MORE DUCKS".
std::string countOf(int n, int object, const std::string& between = "") {
  // Only exactly 1 takes the singular; 0 would read as a plural. The word between brings its own
  // blank, so leaving it out leaves no double blank.
  const PictureObject& o = objectOf(object);
  return plainNumText(n) + " " + (between.empty() ? "" : between + " ") +
         std::string(n == 1 ? o.singular : o.plural);
}

// "1 BOX", "3 BOXES".
std::string countOfWord(int n, const std::string& one, const std::string& more) {
  return plainNumText(n) + " " + (n == 1 ? one : more);
}

// Story 1 with 3 and 1 reads "GRANDMA HAS 3 DUCKS. GRANDPA GIVES GRANDMA 1 MORE DUCK. HOW MANY
// DUCKS DOES GRANDMA HAVE NOW?", with `you` set before the question mark.
Story addition(int story, const PictureProblem& p, const std::string& a, const std::string& b,
               const std::string& you) {
  // "HOW MANY" takes the plural whatever the numbers are, so the question does not go through
  // countOf.
  const std::string things(objectOf(p.object).plural);
  Story s;
  s.sentence = plainNumText(p.first) + "+" + plainNumText(p.second) + "=";
  switch (story) {
    case 0:
      s.text = a + " HAS " + countOf(p.first, p.object) + ". " + b + " HAS " +
               countOf(p.second, p.object) + ". HOW MANY " + things + " DO THEY HAVE IN ALL" + you +
               "?";
      break;
    case 1:
      s.text = a + " HAS " + countOf(p.first, p.object) + ". " + b + " GIVES " + a + " " +
               countOf(p.second, p.object, "MORE") + ". HOW MANY " + things + " DOES " + a +
               " HAVE NOW" + you + "?";
      break;
    // Takes story 2 and any number outside the range, so the text is never left empty. This story
    // is about a alone.
    default:
      s.text = a + " FINDS " + countOf(p.first, p.object) + ". THEN " + a + " FINDS " +
               countOf(p.second, p.object, "MORE") + ". HOW MANY " + things + " DOES " + a +
               " HAVE IN ALL" + you + "?";
      break;
  }
  return s;
}

// The second number is what goes away, so it must not be above the first. For 5-2 the first story
// has a start with 5 and give 2 to b.
Story subtraction(int story, const PictureProblem& p, const std::string& a, const std::string& b,
                  const std::string& you) {
  const std::string things(objectOf(p.object).plural);
  Story s;
  s.sentence = plainNumText(p.first) + "-" + plainNumText(p.second) + "=";
  switch (story) {
    case 0:
      s.text = a + " HAS " + countOf(p.first, p.object) + ". " + a + " GIVES " +
               countOf(p.second, p.object) + " TO " + b + ". HOW MANY " + things + " DOES " + a +
               " HAVE LEFT" + you + "?";
      break;
    case 1:
      s.text = a + " HAS " + countOf(p.first, p.object) + ". " + a + " LOSES " +
               countOf(p.second, p.object) + ". HOW MANY " + things + " DOES " + a + " HAVE LEFT" +
               you + "?";
      break;
    default:
      // The verb follows the first number: "THERE IS 1 DUCK" but "THERE ARE 5 DUCKS". Only b
      // appears in this story.
      s.text = std::string(p.first == 1 ? "THERE IS " : "THERE ARE ") + countOf(p.first, p.object) +
               " ON THE TABLE. " + b + " TAKES " + countOf(p.second, p.object) +
               " AWAY. HOW MANY " + things + " ARE LEFT" + you + "?";
      break;
  }
  return s;
}

// The first number counts the containers and the second what is in each, so 3X4 is 3 bags of 4 and
// 4X3 is 4 bags of 3: the same product but another picture.
Story multiplication(int story, const PictureProblem& p, const std::string& a, const std::string& b,
                     const std::string& you) {
  const std::string things(objectOf(p.object).plural);
  Story s;
  s.sentence = plainNumText(p.first) + "X" + plainNumText(p.second) + "=";
  switch (story) {
    case 0:
      s.text = a + " HAS " + countOfWord(p.first, "BAG", "BAGS") + ". THERE " +
               (p.second == 1 ? "IS " : "ARE ") + countOf(p.second, p.object) +
               " IN EACH BAG. HOW MANY " + things + " ARE THERE IN ALL" + you + "?";
      break;
    case 1:
      s.text = a + " AND " + b + " FILL " + countOfWord(p.first, "BOX", "BOXES") + " WITH " +
               countOf(p.second, p.object) + " EACH. HOW MANY " + things + " ARE IN THE BOXES" +
               you + "?";
      break;
    default:
      s.text = a + " HAS " + countOfWord(p.first, "BASKET", "BASKETS") + ". EACH BASKET HOLDS " +
               countOf(p.second, p.object) + ". HOW MANY " + things + " DOES " + a + " HAVE" + you +
               "?";
      break;
  }
  return s;
}

// Takes no second person, since the sharing is among unnamed friends, bags or children. Those
// words are fixed plurals, which fits divisors of 2 or more. With a remainder the first number
// already includes it, as in "15/4=".
Story division(int story, const PictureProblem& p, const std::string& a, const std::string& you) {
  const std::string things(objectOf(p.object).plural);
  Story s;
  s.sentence = plainNumText(p.first) + "/" + plainNumText(p.second) + "=";
  switch (story) {
    case 0:
      s.text = a + " HAS " + countOf(p.first, p.object) + " TO SHARE OUT FAIRLY AMONG " +
               plainNumText(p.second) + " FRIENDS. HOW MANY " + things + " DOES EACH FRIEND GET" +
               you + "?";
      break;
    case 1:
      s.text = a + " PUTS " + countOf(p.first, p.object) + " INTO " + plainNumText(p.second) +
               " BAGS, THE SAME IN EACH BAG. HOW MANY " + things + " GO INTO EACH BAG" + you + "?";
      break;
    default:
      s.text = a + " GIVES " + countOf(p.first, p.object) + " TO " + plainNumText(p.second) +
               " CHILDREN, THE SAME TO EACH. HOW MANY " + things + " DOES EACH CHILD GET" + you +
               "?";
      break;
  }
  return s;
}

}  // namespace

Story tellStory(int story, const PictureProblem& p, const std::string& a, const std::string& b,
                const std::string& you) {
  // Addition leaves the switch and is told below, so every path returns a story.
  switch (p.op) {
    case Operation::Subtract:
      return subtraction(story, p, a, b, you);
    case Operation::Multiply:
      return multiplication(story, p, a, b, you);
    case Operation::Divide:
      return division(story, p, a, you);
    case Operation::Add:
      break;
  }
  return addition(story, p, a, b, you);
}

}  // namespace calc::funpack1
