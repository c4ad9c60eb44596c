/*
 * Makes teachers, classes and pupils in the store, lists them, and writes a class's disks out as
 * folders. Typed names go through checkedName first; nameKey then gives the form used for
 * look-ups, while the checked spelling is what gets stored and shown. addPupil and importPupils
 * share addPupilTo, which builds fresh disks in a scratch folder and hands the store their files
 * together with a random sign-in code. What cannot be done comes back as a Failure with a one-line
 * reason, so a caller must test each OrError before using its value.
 */
#include "server/api/classroom.h"

#include <set>

#include "platform/files.h"
#include "platform/letter_case.h"
#include "server/api/names.h"
#include "server/api/secrets.h"
#include "shared/children.h"
#include "shared/disk.h"
#include "shared/disk_files.h"

namespace calc::server {

namespace fs = std::filesystem;

namespace {

Failure badName(std::string_view what, std::string_view typed) {
  return {"\"" + std::string(typed) + "\" is no " + std::string(what) +
          " name: 1-30 letters, digits, blanks, \"-\", \"'\" or \".\""};
}

// The shared first step of addPupil, importPupils and layOutClass. A malformed name and an unknown
// class get different messages, because the store is asked only once the name has passed
// checkedName.
OrError<ClassInfo> classNamed(const Context& context, std::string_view typed) {
  const std::optional<std::string> name = checkedName(typed);
  if (!name) return badName("class", typed);
  std::optional<ClassInfo> found = context.store.findClass(nameKey(*name));
  if (!found) return Failure{"there is no class " + *name};
  return *found;
}

// A folder of its own for making a new pupil's disks, gone when done.
class ScratchFolder {
 public:
  // mkdtemp replaces the X signs inside the buffer it is given, so it needs a writable string of
  // our own. When it fails, path_ stays empty, and that is the only sign of failure the user of
  // the class gets.
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "calculia-pupil-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    // The error_code form of remove_all reports a failed removal instead of throwing, which a
    // destructor must not do. The result is ignored: a folder left behind does not undo the work
    // already done.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // One object owns one folder. A copy would delete the folder while the other object still used
  // it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Two lists kept in step: bytes[i] is the content of the file described by names[i]. Add to both
// or to neither.
struct DiskFiles {
  std::vector<FileInfo> names;
  std::vector<std::string> bytes;
};

// The files a new diskette pair of that child has, but those every device makes itself.
OrError<DiskFiles> newDisks(std::string_view pupil_name) {
  const ScratchFolder scratch;
  std::error_code ec;
  // The empty path has to be tested first: joined to an empty path, "disk1" would be a relative
  // name and the folders would be made in the current directory.
  if (scratch.path().empty() || !fs::create_directory(scratch.path() / "disk1", ec) ||
      !fs::create_directory(scratch.path() / "disk2", ec)) {
    return Failure{"cannot make a pupil's new disks in the temporary folder"};
  }
  // Writes the disks under the two folders just made. The name goes through diskName because the
  // disks keep code page 437 bytes, not UTF-8.
  prepareChildDisks(scratch.path(), diskName(pupil_name));
  DiskFiles out;
  for (const std::string disk : {"disk1", "disk2"}) {
    const Folder folder(scratch.path() / disk);
    for (const std::string& name : fixedDiskFiles(disk)) {
      // Files that come out the same on every disk are not stored for the pupil.
      if (madeAlikeOnEveryDisk(disk, name)) continue;
      const std::optional<std::string> bytes = folder.read(name);
      // A file the new disks do not have is simply left out, not treated as an error.
      if (!bytes) continue;
      // A pupil's files start at version 1, which leaves 0 free to mean "new" as the base version
      // of a save.
      out.names.push_back({disk, name, 1, static_cast<std::int64_t>(bytes->size())});
      out.bytes.push_back(*bytes);
    }
  }
  return out;
}

// Codes are drawn until one is free in the class; a class never comes near ten thousand.
constexpr int kCodeTries = 50;

OrError<NewPupil> addPupilTo(const Context& context, const ClassInfo& in_class,
                             const std::string& name) {
  // The disks are built once, before the loop, since they depend on the name but not on the code.
  // A retry costs only another draw.
  OrError<DiskFiles> disks = newDisks(name);
  if (!disks) return Failure{disks.error()};
  for (int attempt = 0; attempt < kCodeTries; ++attempt) {
    // Asked again on each round, because the store's refusal does not say whether the name or the
    // code was taken. If another request has added the same name meanwhile, the next round reports
    // it here instead of drawing codes in vain.
    if (context.store.findPupil(in_class.id, nameKey(name))) {
      return Failure{"class " + in_class.name + " has a pupil " + name + " already"};
    }
    const std::string code = randomDigits(kSignInCodeDigits);
    std::int64_t id = 0;
    const Added added = context.store.addPupil(in_class.id, name, nameKey(name), code, disks->names,
                                               disks->bytes, id);
    if (added == Added::Done) return NewPupil{name, code};
    // The class was there when it was looked up, but may have been removed since.
    if (added == Added::Missing) return Failure{"there is no class " + in_class.name};
  }
  return Failure{"no free sign-in code was found in class " + in_class.name};
}

// Takes the first field of each line. Lines are split before quotes are looked at, so a quoted
// field cannot run over a line end. For example "name", "Ann,3B" and "Bob" on three lines give Ann
// and Bob.
std::vector<std::string> nameLines(std::string_view csv) {
  std::vector<std::string> out;
  bool first = true;
  while (!csv.empty()) {
    const std::size_t end = csv.find('\n');
    std::string line(csv.substr(0, end));
    // Without a final newline the rest of the text is the last line; end + 1 would wrap round to 0
    // there and the loop would not end.
    csv.remove_prefix(end == std::string_view::npos ? csv.size() : end + 1);
    // Lines ending in CR LF leave the CR behind, and checkedName would refuse it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The first field, quoted or not.
    std::string field;
    if (!line.empty() && line.front() == '"') {
      for (std::size_t i = 1; i < line.size(); ++i) {
        // Inside quotes a doubled quote stands for one quote sign, and the extra step skips its
        // second half. A single quote ends the field, and what follows it on the line is ignored.
        if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"') {
          field += '"';
          ++i;
        } else if (line[i] == '"') {
          break;
        } else {
          field += line[i];
        }
      }
    } else {
      field = line.substr(0, line.find(','));
    }
    // Only the very first line can be a header, so a pupil called Name further down is kept. A
    // blank first line uses up that chance.
    const bool header = first && sameIgnoringCase(field, "name");
    first = false;
    if (header || field.find_first_not_of(" \t") == std::string::npos) continue;
    out.push_back(field);
  }
  return out;
}

}  // namespace

OrError<Done> addTeacher(const Context& context, std::string_view typed,
                         std::string_view password) {
  const std::optional<std::string> name = checkedName(typed);
  if (!name) return badName("teacher", typed);
  // The cheap checks come before hashPassword, which is slow and hungry for memory by design.
  if (password.empty()) return Failure{"the password is empty"};
  const std::optional<std::string> hash = hashPassword(password);
  if (!hash) return Failure{"the password could not be hashed (out of memory)"};
  if (context.store.addTeacher(*name, nameKey(*name), *hash) == Added::Duplicate) {
    return Failure{"there is a teacher " + *name + " already"};
  }
  return Done{};
}

OrError<std::string> addClass(const Context& context, std::string_view typed,
                              std::string_view teacher_name) {
  const std::optional<std::string> name = checkedName(typed);
  if (!name) return badName("class", typed);
  // Stays empty when no teacher is named, so a class may be made without one.
  std::optional<std::int64_t> teacher_id;
  if (!teacher_name.empty()) {
    const std::optional<std::string> teacher = checkedName(teacher_name);
    if (!teacher) return badName("teacher", teacher_name);
    const std::optional<Teacher> found = context.store.teacherByKey(nameKey(*teacher));
    if (!found) return Failure{"there is no teacher " + *teacher};
    teacher_id = found->id;
  }
  // A class is found by its name or its code, so neither may be the other's.
  if (context.store.findClass(nameKey(*name)))
    return Failure{"there is a class " + *name + " already"};
  for (int attempt = 0; attempt < kCodeTries; ++attempt) {
    const std::string code = newClassCode();
    if (context.store.classCodeTaken(code)) continue;
    // The checks above can be overtaken by another request, so the store's own answer decides. A
    // duplicate is either the name, which ends the attempt, or the code, which leads to another
    // draw.
    switch (context.store.addClass(*name, nameKey(*name), code, teacher_id)) {
      case Added::Done:
        return code;
      case Added::Missing:
        return Failure{"there is no teacher " + std::string(teacher_name)};
      case Added::Duplicate:
        if (context.store.findClass(nameKey(*name))) {
          return Failure{"there is a class " + *name + " already"};
        }
    }
  }
  return Failure{"no free class code was found"};
}

OrError<NewPupil> addPupil(const Context& context, std::string_view class_name,
                           std::string_view pupil_name) {
  OrError<ClassInfo> in_class = classNamed(context, class_name);
  if (!in_class) return Failure{in_class.error()};
  const std::optional<std::string> name = checkedName(pupil_name);
  if (!name) return badName("pupil", pupil_name);
  return addPupilTo(context, *in_class, *name);
}

OrError<std::vector<NewPupil>> importPupils(const Context& context, std::string_view class_name,
                                            std::string_view names_csv) {
  OrError<ClassInfo> in_class = classNamed(context, class_name);
  if (!in_class) return Failure{in_class.error()};
  std::vector<std::string> names;
  // Compared by nameKey, so "Ann" and "ANN" in one list count as the same pupil, as they would in
  // the store.
  std::set<std::string> keys;
  for (const std::string& typed : nameLines(names_csv)) {
    const std::optional<std::string> name = checkedName(typed);
    if (!name) return badName("pupil", typed);
    // The whole list is checked before the first pupil is added, so a bad or repeated name is
    // reported while the class is still untouched.
    if (!keys.insert(nameKey(*name)).second ||
        context.store.findPupil(in_class->id, nameKey(*name))) {
      return Failure{"class " + in_class->name + " would have two pupils " + *name};
    }
    names.push_back(*name);
  }
  std::vector<NewPupil> added;
  for (const std::string& name : names) {
    OrError<NewPupil> pupil = addPupilTo(context, *in_class, name);
    if (!pupil) return Failure{pupil.error()};
    added.push_back(*pupil);
  }
  return added;
}

// Gives one line for each teacher, then each class followed by its pupils. A class of two looks
// like "class 3B (code K7M2QX, 2 pupils, teacher Ann)".
std::string listing(const Context& context) {
  std::string out;
  const std::vector<Teacher> teachers = context.store.teachers();
  for (const Teacher& teacher : teachers) out += "teacher " + teacher.name + "\n";
  for (const ClassInfo& info : context.store.classes()) {
    std::string teacher_name;
    for (const Teacher& teacher : teachers) {
      // A class without a teacher, or whose teacher is not in the list, leaves the name empty, and
      // the line then omits the teacher.
      if (info.teacher_id && teacher.id == *info.teacher_id) teacher_name = teacher.name;
    }
    const std::vector<Pupil> pupils = context.store.pupilsOf(info.id);
    out += "class " + info.name + " (code " + info.code + ", " + std::to_string(pupils.size()) +
           (pupils.size() == 1 ? " pupil" : " pupils") +
           (teacher_name.empty() ? "" : ", teacher " + teacher_name) + ")\n";
    for (const Pupil& pupil : pupils) out += "  " + pupil.code + "  " + pupil.name + "\n";
  }
  return out;
}

OrError<std::vector<LaidOut>> layOutClass(const Context& context, std::string_view class_name,
                                          const fs::path& root) {
  OrError<ClassInfo> in_class = classNamed(context, class_name);
  if (!in_class) return Failure{in_class.error()};
  std::vector<LaidOut> out;
  std::set<std::string> taken;
  std::string order;
  for (const Pupil& pupil : context.store.pupilsOf(in_class->id)) {
    // Folder names as a data folder's children have them: letters and digits, distinct.
    const std::string safe = safeFileName(diskName(pupil.name), "PUPIL");
    std::string folder_name = safe;
    // Folder names are compared in small letters, since some file systems do not tell case apart.
    // Three pupils whose safe name is ANNA get ANNA, ANNA2 and ANNA3.
    for (int n = 2; !taken.insert(lowerCase(folder_name)).second; ++n) {
      folder_name = safe + std::to_string(n);
    }
    const fs::path folder = root / "children" / folder_name;
    std::error_code ec;
    fs::create_directories(folder / "disk1", ec);
    fs::create_directories(folder / "disk2", ec);
    if (ec) return Failure{"cannot make " + folder.string() + ": " + ec.message()};
    for (const FileInfo& info : context.store.files(pupil.id)) {
      const std::optional<FileBytes> file = context.store.file(pupil.id, info.disk, info.name);
      // The file was listed a moment ago but can no longer be read from the store; the others are
      // still written.
      if (!file) continue;
      Folder disk(folder / info.disk);
      if (!disk.write(info.name, file->bytes)) {
        return Failure{"cannot write " + (folder / info.disk / info.name).string()};
      }
    }
    order += folder_name + "\n";
    out.push_back({pupil.name, folder});
  }
  // Written after the loop, once the folders it names have been made and filled. A failure before
  // this point leaves the folders without a new order file.
  if (!Folder(root).write(kChildOrderFile, order)) {
    return Failure{"cannot write " + (root / kChildOrderFile).string()};
  }
  return out;
}

}  // namespace calc::server
