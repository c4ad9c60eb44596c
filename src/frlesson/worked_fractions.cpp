// The worked examples of the fraction topics: forming, reducing, multiplying, dividing, adding
// and subtracting.

#include <tuple>
#include <utility>

#include "frlesson/script.h"
#include "shared/carry_block.h"
#include "shared/fractions/answers.h"

namespace calc::frlesson {

namespace {

std::string w(int value) {
  return wholeText(value);
}

// The problem as the sentence rows write it; a division with the division sign, so that it
// never reads as a fraction.
std::string joined(const FractionProblem& p) {
  // Empty items are skipped without leaving a double space. Only an item that is exactly "/"
  // becomes the division sign; the slash inside an item such as "1/2" stays.
  std::string text;
  for (const std::string& item : p.items) {
    if (item.empty()) continue;
    text += (text.empty() ? "" : " ") + (item == "/" ? std::string(1, kDivisionSign) : item);
  }
  return text;
}

void sameAsAnswer(Script& s) {
  s.close(joined(s.p) + " is the same as " + s.p.answer);
}

// A product's two lines worked on rows 3 and 4: numerators, then denominators. The lines of
// the problem's own fractions are brought down by their codes; improper fractions made from
// mixed numbers are written out.
void multiplyLines(Script& s, Fraction a, Fraction b, const std::string& first_sentence,
                   bool from_items) {
  // One line of the product. With from_items the codes lay it out and the answer's cell is read
  // from current() afterwards, so the codes must run before the question. Otherwise the cells are
  // counted here from the widths that show() returns.
  const auto line = [&s, from_items](const std::string& sentence, int row_start, char part, int x,
                                     int y) {
    s.say(sentence);
    if (from_items) {
      const std::string code_part(1, part);
      s.code("1" + code_part + "-" + Script::twoDigits(row_start));
      s.code("c*--1");
      s.code("3" + code_part + "--1");
      s.code("c=--2");
      s.ask(s.current() + 1, w(x * y));
      return;
    }
    // With one-cell numbers from 37, the "*" lands on 38, the second number on 39, the "=" on 41
    // after a gap, and the answer on 42.
    int cell = row_start + s.show(row_start, w(x));
    s.sign('*', cell++);
    cell += s.show(cell, w(y));
    s.sign('=', ++cell);
    s.ask(cell + 1, w(x * y));
  };
  line(first_sentence, 37, 'N', a.num, b.num);
  line("Now we multiply the denominators", 49, 'D', a.den, b.den);
}

// The last cell of the row that holds the given cell, counting from 1. With twelve cells to a row,
// 14 gives 24; taking 1 off first keeps 24 itself in that row instead of the next.
int rowEnd(int cell) {
  return (cell - 1) / kCellsPerRow * kCellsPerRow + kCellsPerRow;
}

}  // namespace

// The stroke rises from the lower left of the first cell to the upper right of the last, 26 pixels
// for each cell covered.
void Script::strike(int cell, int cells) {
  const int x = cellX(cell);
  const int y = cellY(cell);
  lesson_.machine.line(x - 1, y + 1, x + 26 * cells - 4, y - 20, 2);
}

// Adds the closing forms that the result still needs and returns the cell after them. 6/4 has the
// lowest terms 3/2, so it gets a reducing step and a mixed-number step; 5/4 gets just the mixed
// number, 8/4 just the reducing, and 3/4 neither. in_lowest_terms drops the reducing step when the
// student has already typed a reduced value.
int finalForms(Script& s, int cell, Fraction result, bool in_lowest_terms) {
  const Fraction lowest = reduced(result);
  // cell is captured by reference, so a second form starts where the first one ended. With rows of
  // twelve, a two-cell form whose "=" would stand on 11 needs cell 13, so both move to the next
  // row.
  const auto next = [&s, &cell](const std::string& sentence, const std::string& expected) {
    // "=" and the form stay together on one row.
    if (cell + cellsOf(expected) > rowEnd(cell)) cell = rowEnd(cell) + 1;
    s.sign('=', cell++);
    s.say(sentence);
    cell += s.ask(cell, expected);
  };
  if (lowest.num != result.num && !in_lowest_terms) {
    next("We now reduce to lowest terms", fractionForm(result));
  }
  if (lowest.den > 1 && lowest.num > lowest.den) {
    next("We now write it as a mixed number", mixedForm(result));
  }
  return cell;
}

// Division with remainder gives the parts: 17/5 has the whole number 3 and the remainder 2, which
// becomes the numerator over the unchanged 5.
void improperToMixed(Script& s) {
  const Fraction f = s.p.first;
  const std::string whole = w(f.num / f.den);
  const std::string rest = w(f.num % f.den);
  const std::string denominator = w(f.den);
  s.say("A fraction is the same as", "a division problem");
  s.codes({"1N-49", "c/--1", "1D--1", "c=--2"});
  // Read before the next code runs, because that code moves the current cell on. Both cells are
  // known before the student types the quotient and then the remainder.
  const int whole_cell = s.current() + 1;
  s.code("cR--4");
  const int rest_cell = s.current() + 1;
  s.say("Enter answer with remainder");
  s.ask(whole_cell, whole);
  s.ask(rest_cell, rest);
  const int answer_cell = s.afterItems() + 1;
  s.explain("The whole number part is " + whole);
  s.show(answer_cell, whole);
  s.explain("The denominator remains " + denominator);
  // The code brings the denominator as a big character; it stays under the answer's bar.
  s.code("1D-" + Script::twoDigits(answer_cell + 1));
  s.wipe(answer_cell + 1, 1);
  s.show(answer_cell + 1, "/" + denominator);
  s.explain("The numerator is the remainder " + rest);
  s.show(answer_cell + 1, rest + "/" + denominator);
  s.close(s.p.items[0] + " is the same as " + s.p.answer);
}

// first already holds the improper fraction: 2 3/4 arrives as 11/4. The whole part is 11 / 4 = 2,
// the student types 2 * 4 = 8, and then adds the 3 to get 11.
void mixedToImproper(Script& s) {
  const std::string mixed = s.p.items[0];
  const Fraction f = s.p.first;
  const int whole = f.num / f.den;
  const std::string denominator = w(f.den);
  s.say(w(whole) + " is the same as what over " + denominator + "?");
  s.codes({"1U-25", "c*-26", "1D-27", "c=-29"});
  s.ask(30, w(whole * f.den));
  s.say("We now add the fractional part");
  // The product stands under itself, just before the "+".
  const std::string product = w(whole * f.den);
  // Aligned to the right so that it ends on cell 41: a one-cell product starts at 41, a two-cell
  // product at 40.
  s.show(42 - cellsOf(product), product);
  s.code("c+-42");
  s.code("1N-43");
  s.code("c=--1");
  s.ask(s.current() + 1, w(f.num));
  const int answer_cell = s.afterItems();
  s.explain("The numerator is " + w(f.num));
  s.show(answer_cell, w(f.num) + "/");
  s.explain("We keep the denominator of " + mixed);
  s.show(answer_cell, w(f.num) + "/" + denominator);
  s.close(mixed + " is the same as " + s.p.answer);
}

// Splits both numbers by their greatest common factor: 6/8 has 2, so 6 = 2 * 3 and 8 = 2 * 4. The
// factor is shown, and the student types what is left.
void reducingScript(Script& s) {
  const Fraction f = s.p.first;
  const int g = commonDivisor(f.num, f.den);
  s.explain(w(f.num) + " and " + w(f.den) + " have a common factor of " + w(g));
  s.codes({"1N-37", "c=-39"});
  s.show(41, w(g));
  s.code("c*-43");
  s.say("Fill in the other factor of " + w(f.num));
  s.ask(44, w(f.num / g));
  s.codes({"1D-49", "c=-51"});
  s.show(53, w(g));
  s.code("c*-55");
  s.say("Fill in the other factor of " + w(f.den));
  s.ask(56, w(f.den / g));
  s.explain("We can cancel the common factor of " + w(g));
  // These are the cells where the common factor was shown above, so they must change together with
  // those two calls.
  s.strike(41, 1);
  s.strike(53, 1);
  s.show(s.afterItems(), s.p.answer);
  s.close(s.p.items[0] + " is the same as " + s.p.answer);
}

void multiplyingScript(Script& s) {
  const Fraction a = s.p.first;
  const Fraction b = s.p.second;
  if (s.p.type == WorkedType::MultiplyingByWhole) {
    // The whole number written over 1, so that it multiplies as a fraction.
    s.explain(w(b.num) + " is the same as " + w(b.num) + "/1");
    s.codes({"3U-13", "c=-15"});
    s.show(16, w(b.num) + "/1");
  }
  multiplyLines(s, a, b, "First we multiply the numerators", true);
  // Left unreduced on purpose: 2/3 times 3/4 makes 6/12 here, and finalForms then sees that 1/2 is
  // still to be reached.
  const Fraction product{a.num * b.num, a.den * b.den};
  s.sign('=', 4);
  s.show(5, plainFraction(product.num, product.den));
  finalForms(s, 6, product);
  sameAsAnswer(s);
}

void multiplyingMixedScript(Script& s) {
  const Fraction a = s.p.first;
  const Fraction b = s.p.second;
  s.say("We first convert to improper fractions");
  s.codes({"1 -13", "c=-15"});
  s.ask(16, plainFraction(a.num, a.den));
  s.codes({"3 -18", "c=-20"});
  s.ask(21, plainFraction(b.num, b.den));
  // The items hold mixed numbers, so their parts are not the factors. The lines are written from
  // the improper fractions that the student has just typed.
  multiplyLines(s, a, b, "Now we multiply the numerators", false);
  const Fraction product{a.num * b.num, a.den * b.den};
  // The whole product is written out again on one line, and the running cell makes room for
  // fractions of different widths before finalForms carries on from it.
  int cell = 25 + s.show(25, plainFraction(a.num, a.den));
  s.sign('*', cell++);
  cell += s.show(cell, plainFraction(b.num, b.den));
  s.sign('=', cell++);
  cell += s.show(cell, plainFraction(product.num, product.den));
  finalForms(s, cell, product);
  sameAsAnswer(s);
}

void cancellingScript(Script& s) {
  const Fraction a = s.p.first;
  const Fraction b = s.p.second;
  const int n = a.num * b.num;
  const int d = a.den * b.den;
  // Taken from the finished products, not from the separate fractions: 2/3 times 3/4 gives 6 and
  // 12, so g is 6 and the remaining factors are 1 and 2.
  const int g = commonDivisor(n, d);
  s.say("Multiply the numerators and", "the denominators");
  s.codes({"1N-13", "c*--1", "3N--1", "c=--2"});
  s.ask(s.current() + 1, w(n));
  s.codes({"1D-25", "c*--1", "3D--1", "c=--2"});
  s.ask(s.current() + 1, w(d));
  s.sign('=', 4);
  s.show(5, plainFraction(n, d));
  // Each line as the common factor times what is left.
  s.say("Factor the product", "with the common factor " + w(g));
  for (const auto& [row_start, value] : {std::pair{37, n}, std::pair{49, d}}) {
    int cell = row_start + s.show(row_start, w(value));
    s.sign('=', cell++);
    s.show(cell, w(g));
    s.sign('*', cell + cellsOf(w(g)));
    s.ask(cell + cellsOf(w(g)) + 1, w(value / g));
  }
  s.explain("Cancel the common factors");
  // Repeats the loop's placing: the row start, the width of the product, then one cell for the
  // "=". A one-cell product at 37 puts the factor on 39. A change to the loop's spacing has to be
  // made here too, or the strokes miss the factors.
  const int factor_cell = 37 + cellsOf(w(n)) + 1;
  s.strike(factor_cell, cellsOf(w(g)));
  s.strike(49 + cellsOf(w(d)) + 1, cellsOf(w(g)));
  s.say("Multiply the remaining factors");
  s.sign('=', 6);
  s.ask(7, s.p.answer);
  sameAsAnswer(s);
}

void dividingScript(Script& s) {
  const Fraction a = s.p.first;
  const Fraction b = s.p.second;
  // The cell where the divisor stands as a fraction: 49 when it is copied from the problem, 56
  // when a whole number is first written over 1.
  int source = 49;
  if (s.p.type == WorkedType::DividingByWhole) {
    s.explain(w(b.num) + " is the same as " + w(b.num) + "/1");
    s.codes({"3U-53", "c=-55"});
    s.show(56, w(b.num) + "/1");
    source = 56;
  } else {
    s.code("3 -49");
  }
  s.say("We invert the second fraction");
  // No sign between the divisor and its inverse: they are not equal.
  const int inverted = source + 3;
  // The "#" codes read from a cell of the grid, not from a problem item, so the same steps invert
  // a copied fraction and a whole number over 1.
  const std::string from = "#" + Script::twoDigits(source);
  s.code(from + "D-" + Script::twoDigits(inverted));
  s.code(from + "N-" + Script::twoDigits(inverted));
  s.pause();
  s.say("Now we can multiply");
  s.codes({"1 -13", "c*-15"});
  s.code("#" + Script::twoDigits(inverted) + " -17");
  s.code("c=--2");
  // Multiplying by the inverse: 2/3 divided by 4/5 gives 2 * 5 over 3 * 4, or 10/12.
  const Fraction quotient{a.num * b.den, a.den * b.num};
  // The product may come reduced already.
  const std::string product = s.askValue(20, plainFraction(quotient.num, quotient.den));
  finalForms(s, 20 + cellsOf(product), quotient, inLowestTerms(product));
  sameAsAnswer(s);
}

void sameDenominatorScript(Script& s) {
  const Fraction a = s.p.first;
  const Fraction b = s.p.second;
  const bool subtract = s.p.items[1] == "-";
  // The denominator takes no part in this: 5/8 - 3/8 leaves 2 over 8, which finalForms then takes
  // to 1/4.
  const int n = subtract ? a.num - b.num : a.num + b.num;
  s.say("The denominators are the same, so we",
        (subtract ? "subtract" : "add") + std::string(" the numerators"));
  s.codes({"1N-49", "2U-51", "3N-53", "c=-55"});
  s.ask(56, w(n));
  s.explain("We keep the denominator " + w(a.den));
  s.sign('=', 4);
  s.show(5, plainFraction(n, a.den));
  finalForms(s, 6, {n, a.den});
  sameAsAnswer(s);
}

// Brings both fractions to the least common multiple. For 1/4 + 1/6 that is 12: the lists read 4 8
// 12 and 6 12, the fractions become 3/12 and 2/12, and the sum is 5/12.
void differentDenominatorScript(Script& s) {
  Machine& m = s.machine();
  const Fraction a = s.p.first;
  const Fraction b = s.p.second;
  const bool subtract = s.p.items[1] == "-";
  const int l = commonMultiple(a.den, b.den);
  // Each denominator's multiples up to the least common one, the denominator drawn big in the
  // title's gap.
  for (const auto& [text_row, d, code] :
       {std::tuple{8, a.den, "1D-18"}, std::tuple{12, b.den, "3D-30"}}) {
    std::string list;
    // l is a multiple of d, so the list ends exactly on it.
    for (int k = d; k <= l; k += d) list += " " + w(k);
    m.printAt(text_row, 1, "The Multiples of     are:");
    s.code(code);
    // Cut to 39 characters so that a long list stays on its own row; the end of such a list is not
    // shown.
    m.printAt(text_row + 2, 1, list.substr(0, 39));
  }
  s.say("The least common multiple is ");
  s.ask(37, w(l));
  const int an = a.num * (l / a.den);
  const int bn = b.num * (l / b.den);
  s.say("We write " + fractionForm(a) + " over " + w(l));
  s.codes({"1 -49", "c=-50"});
  s.ask(51, plainFraction(an, l));
  s.say("We write " + fractionForm(b) + " over " + w(l));
  s.codes({"3 -54", "c=-55"});
  s.ask(56, plainFraction(bn, l));
  const int n = subtract ? an - bn : an + bn;
  s.say(subtract ? "Now we subtract the fractions" : "Now we add the fractions");
  s.sign('=', 4);
  const std::string sum = s.askValue(5, plainFraction(n, l));
  finalForms(s, 5 + cellsOf(sum), {n, l}, inLowestTerms(sum));
  sameAsAnswer(s);
}

// The remainders strip the whole numbers from the improper forms. 2 3/4 + 1 1/2 arrives as 11/4
// and 3/2: the wholes make 3, the parts 3/4 and 2/4 make 5/4, and the answer is 4 1/4.
void addingMixedScript(Script& s) {
  const Fraction a = s.p.first;
  const Fraction b = s.p.second;
  const Fraction fa{a.num % a.den, a.den};
  const Fraction fb{b.num % b.den, b.den};
  const int l = commonMultiple(fa.den, fb.den);
  const Fraction parts{fa.num * (l / fa.den) + fb.num * (l / fb.den), l};
  const int wholes = a.num / a.den + b.num / b.den;
  s.say("We first add the whole numbers");
  // Each sum on a row of its own: the whole numbers, the fractions, then the two together.
  s.codes({"1U-13", "2U-15", "3U-17", "c=-19"});
  s.ask(20, w(wholes));
  s.say("We next add the fractions");
  s.codes({"1F-25", "2U-26", "3F-27", "c=-29"});
  // This sum may be typed as a mixed number as well, 1 1/4 in place of 5/4, so the layout below
  // follows what was typed.
  const std::string sum =
      s.askValue(30, plainFraction(parts.num, parts.den), StepTakes::ValueOrMixed);
  s.say("We now add the whole number", "to the fraction");
  s.show(37, w(wholes));
  s.code("c+-39");
  // A fraction is copied down; a mixed number, two cells wide, is written again.
  if (sum.find(' ') == std::string::npos) {
    s.code("#30 -41");
  } else {
    s.show(41, sum);
  }
  // One cell is left free after the sum: the "=" stands on 43 after a one-cell sum and on 44 after
  // a two-cell one.
  const int equals_cell = 42 + cellsOf(sum);
  s.sign('=', equals_cell);
  s.ask(equals_cell + 1, s.p.answer, StepTakes::Value);
  sameAsAnswer(s);
}

// Working with improper fractions avoids borrowing from the whole number: 3 1/4 - 1 1/2 becomes
// 13/4 - 6/4 = 7/4, and finalForms turns that into 1 3/4.
void subtractingMixedScript(Script& s) {
  const Fraction a = s.p.first;
  const Fraction b = s.p.second;
  const int l = commonMultiple(a.den, b.den);
  const int an = a.num * (l / a.den);
  const int bn = b.num * (l / b.den);
  s.say("We first convert to improper fractions");
  s.codes({"1 -13", "c=-15"});
  s.ask(16, plainFraction(a.num, a.den));
  s.codes({"3 -25", "c=-27"});
  s.ask(28, plainFraction(b.num, b.den));
  // With equal denominators l is that denominator and an and bn are the plain numerators, so the
  // step can be left out and the subtraction below still holds.
  if (a.den != b.den) {
    s.say("We write them over the common", "denominator " + w(l));
    s.sign('=', 17);
    s.ask(18, plainFraction(an, l));
    s.sign('=', 29);
    s.ask(30, plainFraction(bn, l));
  }
  s.say("We can now subtract", "the improper fractions");
  int cell = 37 + s.show(37, plainFraction(an, l));
  s.sign('-', cell++);
  cell += s.show(cell, plainFraction(bn, l));
  s.sign('=', cell++);
  const std::string difference = s.askValue(cell, plainFraction(an - bn, l));
  finalForms(s, cell + cellsOf(difference), {an - bn, l}, inLowestTerms(difference));
  sameAsAnswer(s);
}

}  // namespace calc::frlesson
