#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/or_error.h"
#include "server/api/context.h"

namespace calc::server {

// What the school's administrator does: teachers, classes and pupils made, listed, and a
// class's disks laid out in folders. A refusal says why in one line.

// Done, with nothing to tell.
struct Done {};

OrError<Done> addTeacher(const Context& context, std::string_view name, std::string_view password);
// The class's code.
OrError<std::string> addClass(const Context& context, std::string_view name,
                              std::string_view teacher_name);

struct NewPupil {
  std::string name;
  std::string code;
};
// A pupil with new disks that have their name on them.
OrError<NewPupil> addPupil(const Context& context, std::string_view class_name,
                           std::string_view pupil_name);
// A name a line (the first field of a CSV line; blank lines, and a first line "name", left
// out). Either every pupil is added or, when any name is bad or taken, none.
OrError<std::vector<NewPupil>> importPupils(const Context& context, std::string_view class_name,
                                            std::string_view names_csv);

// Every teacher, class and pupil, as lines for a person.
std::string listing(const Context& context);

// The class's pupils' disks as a data folder lays out children: `root`/children/FOLDER/disk1
// and disk2, with children.txt in the order the pupils were added.
struct LaidOut {
  std::string name;
  std::filesystem::path folder;
};
OrError<std::vector<LaidOut>> layOutClass(const Context& context, std::string_view class_name,
                                          const std::filesystem::path& root);

}  // namespace calc::server
