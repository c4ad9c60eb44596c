/*
 * Registers the addresses of the teacher's page with the HTTP server: the page's own files,
 * sign-in, classes, pupils, work plans and printouts. Apart from the page files and sign-in, a
 * request passes through forTeacher, which settles who is asking before the handler runs; handlers
 * for a class or pupil then look it up through ownClass or ownPupil. Results are read by laying
 * the stored files out with PupilFolders, whose scratch folder lasts as long as the handler, and
 * giving them to the summary, export and PDF functions.
 */
#include "server/teacher/teacher_routes.h"

#include <httplib.h>
#include <time.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/disk_names.h"
#include "server/api/classroom.h"
#include "server/api/names.h"
#include "server/api/request_body.h"
#include "server/api/secrets.h"
#include "server/reply.h"
#include "server/teacher/page_files.h"
#include "server/teacher/plans.h"
#include "server/teacher/pupil_folders.h"
#include "server/teacher/sheets_pdf.h"
#include "server/teacher/summaries.h"
#include "server/teacher/teacher_session.h"
#include "shared/class_row.h"
#include "shared/disk_merge.h"
#include "shared/progress.h"
#include "shared/progress_export.h"
#include "shared/results_export.h"

namespace calc::server {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using TeacherHandler = std::function<Answer(const httplib::Request&, const TeacherIn&)>;

// Reads answer anyone signed in; changes also want the guard.
enum class Asks { Read, Change };

// Wraps a handler in the checks that the signed-in routes share. The session cookie is looked at
// first, then the guard for a change, and the handler runs only when both let it through, so it
// can rely on its TeacherIn. The context is held by reference and has to outlive the server's
// handlers.
httplib::Server::Handler forTeacher(const Context& context, Asks asks, TeacherHandler handler) {
  return [&context, asks, handler = std::move(handler)](const httplib::Request& request,
                                                        httplib::Response& response) {
    answerWith(response, [&] {
      std::variant<TeacherIn, Answer> who =
          teacherSession(context, request.get_header_value("Cookie"));
      if (Answer* refused = std::get_if<Answer>(&who)) return *refused;
      // A reference into `who`, which lives until the handler has returned.
      const TeacherIn& in = std::get<TeacherIn>(who);
      // A browser sends the cookie along by itself, whichever page caused the request. The guard
      // has to be put into a header by a script that knows it, so it shows that the change comes
      // from the teacher's own page.
      if (asks == Asks::Change) {
        if (std::optional<Answer> forged = guardRefusal(in, request.get_header_value(kGuardHeader)))
          return *forged;
      }
      return handler(request, in);
    });
  };
}

Answer noSuch(const char* what) {
  // The same for one that is not there and one of another teacher: nothing is told of those.
  return refusal(404, std::string("no_") + what, std::string("you have no such ") + what);
}

// Fifteen digits at the most stay far below the limit of 64 bits, so stoll cannot overflow; a
// longer id is treated as one that does not exist. The text has to be a number, which the (\d+) of
// the routes and to_string see to, since stoll throws on other text.
std::optional<std::int64_t> idOf(const std::string& digits) {
  if (digits.empty() || digits.size() > 15) return std::nullopt;
  return std::stoll(digits);
}

// Finds a class by its id among those of the signed-in teacher. Another teacher's class, an
// unknown id and an overlong one give the same empty result, which the routes answer with noSuch.
std::optional<ClassInfo> ownClass(const Context& context, const TeacherIn& in,
                                  const std::string& id_text) {
  const std::optional<std::int64_t> id = idOf(id_text);
  if (!id) return std::nullopt;
  for (const ClassInfo& info : context.store.classes()) {
    if (info.id == *id && info.teacher_id == in.teacher.id) return info;
  }
  return std::nullopt;
}

struct OwnPupil {
  Pupil pupil;
  ClassInfo in_class;
};
// A pupil belongs to the teacher through the class: the pupil is looked up by id, then the class
// must pass ownClass. Both are returned, so a handler need not look the class up again.
std::optional<OwnPupil> ownPupil(const Context& context, const TeacherIn& in,
                                 const std::string& id_text) {
  const std::optional<std::int64_t> id = idOf(id_text);
  if (!id) return std::nullopt;
  const std::optional<Pupil> pupil = context.store.pupilById(*id);
  if (!pupil) return std::nullopt;
  const std::optional<ClassInfo> info = ownClass(context, in, std::to_string(pupil->class_id));
  if (!info) return std::nullopt;
  return OwnPupil{*pupil, *info};
}

// Today where the server is, by the context's clock.
Date todayOf(const Context& context) {
  // The clock gives milliseconds and localtime_r wants seconds. The _r form fills a struct of the
  // caller's, which matters because the HTTP server runs handlers on several threads.
  const time_t seconds = static_cast<time_t>(context.now_ms() / 1000);
  struct tm local {};
  localtime_r(&seconds, &local);
  // tm_year counts from 1900 and tm_mon from 0: 125 and 0 stand for January 2025.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// `file_name` goes between the quotes as it is, so it must hold no quote or line break. The
// callers pass fixed names or one checked against kPupilExports.
Answer fileAnswer(std::string bytes, const char* type, const std::string& file_name) {
  Answer answer{200, std::move(bytes), type, {}};
  answer.headers.emplace_back("Content-Disposition", "inline; filename=\"" + file_name + "\"");
  return answer;
}

// Also the answer when a PDF cannot be drawn, an export cannot be read back or a plan cannot be
// written to the disks.
Answer cannotRead() {
  return refusal(503, "unavailable", "the pupils' files could not be laid out to be read");
}

// Binary, so that line ends come through unchanged. Nothing means that the file could not be
// opened; an empty file gives an empty string.
std::optional<std::string> fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Leaves the sign-in codes out when `with_code` is false, as for the removed pupils of a class.
json pupilList(const std::vector<Pupil>& pupils, bool with_code) {
  json list = json::array();
  for (const Pupil& pupil : pupils) {
    json entry = {{"id", pupil.id}, {"name", pupil.name}};
    if (with_code) entry["code"] = pupil.code;
    list.push_back(entry);
  }
  return list;
}

// The class table with the names as the school keeps them (the disks keep 8 letters).
json classTableOf(const Context& context, const ClassInfo& info) {
  // Gives a null JSON when the disks could not be laid out. The names are replaced by index, which
  // relies on the members being in the order of `pupils` and on classTable making one row for
  // each.
  const std::vector<Pupil> pupils = context.store.pupilsOf(info.id);
  const PupilFolders folders(context.store, pupils, PupilFolders::Reads::ClassTable);
  if (!folders.ok()) return nullptr;
  json table = classTable(folders.members(), todayOf(context));
  for (std::size_t n = 0; n < pupils.size(); ++n) table["rows"][n]["name"] = pupils[n].name;
  return table;
}

// A code of the class's length that no pupil of the class has.
std::optional<std::string> freeCode(const Context& context, std::int64_t class_id) {
  // The codes of removed pupils count as taken too, so that a pupil who is restored does not come
  // back to a code someone else has been given.
  std::vector<Pupil> pupils = context.store.pupilsOf(class_id);
  const std::vector<Pupil> removed = context.store.removedPupilsOf(class_id);
  pupils.insert(pupils.end(), removed.begin(), removed.end());
  // Draws at random and gives up after 100 tries, so a class with few codes left cannot hold the
  // request for ever.
  for (int tries = 0; tries < 100; ++tries) {
    const std::string code = randomDigits(kSignInCodeDigits);
    if (std::none_of(pupils.begin(), pupils.end(),
                     [&](const Pupil& pupil) { return pupil.code == code; })) {
      return code;
    }
  }
  return std::nullopt;
}

// A plan as read back from the store: the ids of the pupils it was sent to, and its description in
// words as the list and the certificate show it.
struct StoredPlan {
  std::int64_t id = 0;
  WorkPlan plan;
  std::vector<std::int64_t> pupils;
  std::string words;
};

// Reads the class's plans from their stored JSON. An entry that is no longer a plan or has no list
// of pupils is passed over, so one bad entry does not hide the others.
std::vector<StoredPlan> plansOfClass(const Context& context, std::int64_t class_id) {
  std::vector<StoredPlan> out;
  for (const auto& [id, text] : context.store.plansOf(class_id)) {
    // With exceptions off, broken text gives a discarded value instead of throwing. contains() is
    // false for that, so the entry is skipped below.
    const json stored = json::parse(text, nullptr, false);
    const std::optional<WorkPlan> plan = planOf(stored);
    if (!plan || !stored.contains("pupils") || !stored["pupils"].is_array()) continue;
    StoredPlan entry{id, *plan, {}, planWords(*plan)};
    for (const json& pupil : stored["pupils"]) {
      if (pupil.is_number_integer()) entry.pupils.push_back(pupil.get<std::int64_t>());
    }
    out.push_back(entry);
  }
  return out;
}

// Writes the plan into each pupil's disk as a save of the server's own: a device that saved
// the same file meanwhile is merged as any two saves are.
bool sendPlan(const Context& context, const WorkPlan& plan, const std::vector<Pupil>& pupils) {
  for (const Pupil& pupil : pupils) {
    // One pupil is laid out at a time, and that scratch folder is gone before the next pupil's
    // turn.
    const PupilFolders folders(context.store, {pupil});
    if (!folders.ok()) return false;
    Folder disk(folders.members().front().child.folder, kWholeNumberDisk);
    // applyPlan changes the files in the scratch folder and names those it wrote. Only these are
    // read back and saved, so the pupil's other files keep their versions.
    const std::optional<std::vector<std::string>> written = applyPlan(disk, plan);
    if (!written) return false;
    for (const std::string& name : *written) {
      const std::optional<std::string> bytes = disk.read(name);
      if (!bytes) return false;
      const std::optional<FileBytes> current = context.store.file(pupil.id, kWholeNumberDisk, name);
      // The save names the version the store holds now, or 0 for a file it does not have yet. The
      // callback supplies the merge rule for this disk and file, for when the store has to join
      // two saves.
      context.store.saveFile(
          pupil.id, kWholeNumberDisk, name, current ? current->version : 0, *bytes,
          context.now_ms(),
          [&](const std::string& base, const std::string& server, const std::string& ours) {
            return mergeDiskFile(kWholeNumberDisk, name, base, server, ours);
          });
    }
  }
  return true;
}

// The names an export may be asked for. They are also the base names of the CSV files looked for
// after exportResults has run, so a name added here needs a file written there.
constexpr std::array<const char*, 8> kPupilExports = {
    "facts",       "mastery",         "time_tests", "all_facts_goals",
    "report_card", "fraction_topics", "history",    "focus"};

// In the order of ClassRow's mastered counts: the certificate route uses one index for both and
// takes index 3 as division. The words are also what its "for" parameter is compared with.
constexpr std::array<const char*, 4> kOperationNames = {"addition", "subtraction", "multiplication",
                                                        "division"};

void addPageFiles(httplib::Server& server) {
  // Redirected to the address with the slash, because relative links in the page would otherwise
  // be resolved against / and not against /teacher/.
  server.Get("/teacher", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("/teacher/");
  });
  // The pattern takes small letters and dots but no slash, and the name is compared with the list
  // from teacherPageFiles rather than opened as a path. No session is asked for here.
  server.Get(
      R"(/teacher/([a-z.]*))", [](const httplib::Request& request, httplib::Response& response) {
        std::string name = request.matches[1].str();
        // The bare address /teacher/ stands for index.html.
        if (name.empty()) name = "index.html";
        for (const PageFile& file : teacherPageFiles()) {
          if (file.name != name) continue;
          const std::string type = name.ends_with(".css")  ? "text/css; charset=utf-8"
                                   : name.ends_with(".js") ? "text/javascript; charset=utf-8"
                                                           : "text/html; charset=utf-8";
          // The browser may load scripts, styles and other content from this server alone, with
          // data: addresses allowed for images as well. An inline script in a page would not run,
          // and no other page may show this one in a frame.
          response.set_header("Content-Security-Policy",
                              "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'");
          // no-cache lets the browser keep a copy but makes it ask before using it, so a changed
          // page is seen after an update.
          response.set_header("Cache-Control", "no-cache");
          response.set_content(std::string(file.bytes), type);
          return;
        }
        response.status = 404;
        response.set_content("{\"error\":\"no_page\",\"message\":\"no such page\"}",
                             "application/json");
      });
}

}  // namespace

// The handlers keep a reference to `context`, so it has to live as long as the server answers. A
// pattern has to match the whole path, so /classes/(\d+) does not also catch /classes/7/table.
void addTeacherRoutes(httplib::Server& server, const Context& context) {
  addPageFiles(server);
  server.Post("/api/teacher/sign-in",
              [&context](const httplib::Request& request, httplib::Response& response) {
                answerWith(response, [&] {
                  // JSON only: a form of another site cannot send it without asking first, so
                  // nobody is signed in to an account not their own behind their back.
                  if (!request.get_header_value("Content-Type").starts_with("application/json")) {
                    return refusal(415, "not_json", "sign-in wants a JSON body");
                  }
                  return teacherSignIn(context, request.body);
                });
              });
  // Counts as a change and so wants the guard: another site cannot sign the teacher out.
  server.Post(
      "/api/teacher/sign-out",
      forTeacher(context, Asks::Change, [&context](const httplib::Request&, const TeacherIn& in) {
        return teacherSignOut(context, in);
      }));
  // Hands out the guard that later changes must send back in their header, so a page that was
  // loaded again can fetch it with the cookie alone. The rules come along in words, from the
  // constants that the summaries use too.
  server.Get("/api/teacher/me",
             forTeacher(context, Asks::Read, [](const httplib::Request&, const TeacherIn& in) {
               return jsonAnswer({{"teacher", in.teacher.name},
                                  {"guard", in.guard},
                                  {"rules",
                                   {{"mastered", std::string(kMasteredRule)},
                                    {"passed", std::string(kPassedRule)},
                                    {"help", std::string(kHelpRule)},
                                    {"plan", kPlanMetRule}}}});
             }));
  server.Get(
      "/api/teacher/classes",
      forTeacher(context, Asks::Read, [&context](const httplib::Request&, const TeacherIn& in) {
        json classes = json::array();
        for (const ClassInfo& info : context.store.classes()) {
          // The same ownership test as in ownClass: the store lists the classes of the other
          // teachers as well.
          if (info.teacher_id != in.teacher.id) continue;
          classes.push_back({{"id", info.id},
                             {"name", info.name},
                             {"code", info.code},
                             {"pupils", context.store.pupilsOf(info.id).size()}});
        }
        return jsonAnswer({{"classes", classes}});
      }));
  server.Post(
      "/api/teacher/classes",
      forTeacher(
          context, Asks::Change, [&context](const httplib::Request& request, const TeacherIn& in) {
            const JsonBody body = parseJsonBody(request.body);
            if (body.refused) return *body.refused;
            const std::optional<std::string> name = stringField(body.value, "name");
            if (!name) return refusal(400, "bad_request", "a class wants its name");
            // The class is made under the signed-in teacher's name; the body has no say in whose
            // it is.
            OrError<std::string> code = addClass(context, *name, in.teacher.name);
            if (!code) return refusal(400, "refused", code.error());
            // addClass returns the class code and no id, so the class is looked up again by the
            // key of its checked name. The dereference counts on addClass having refused a name
            // that checkedName turns away.
            const std::optional<ClassInfo> made =
                context.store.findClass(nameKey(*checkedName(*name)));
            // The id is 0 when the class is not found again.
            return jsonAnswer(
                {{"id", made ? made->id : 0}, {"name", *checkedName(*name)}, {"code", *code}}, 201);
          }));
  server.Get(
      R"(/api/teacher/classes/(\d+))",
      forTeacher(
          context, Asks::Read, [&context](const httplib::Request& request, const TeacherIn& in) {
            const std::optional<ClassInfo> info = ownClass(context, in, request.matches[1].str());
            if (!info) return noSuch("class");
            return jsonAnswer(
                {{"id", info->id},
                 {"name", info->name},
                 {"code", info->code},
                 {"pupils", pupilList(context.store.pupilsOf(info->id), true)},
                 {"removed", pupilList(context.store.removedPupilsOf(info->id), false)}});
          }));
  server.Post(
      R"(/api/teacher/classes/(\d+)/pupils)",
      forTeacher(
          context, Asks::Change, [&context](const httplib::Request& request, const TeacherIn& in) {
            // Ownership is settled before the body is looked at, so a class of someone else
            // answers 404 whatever was sent.
            const std::optional<ClassInfo> info = ownClass(context, in, request.matches[1].str());
            if (!info) return noSuch("class");
            const JsonBody body = parseJsonBody(request.body);
            if (body.refused) return *body.refused;
            const std::optional<std::string> names = stringField(body.value, "names");
            if (!names) {
              return refusal(400, "bad_request", "pupils want their names, one a line");
            }
            // The names come as one text with a name a line, and importPupils splits it. It goes
            // by the class's name, which is why info->name is passed and not the id.
            OrError<std::vector<NewPupil>> added = importPupils(context, info->name, *names);
            if (!added) return refusal(400, "refused", added.error());
            json list = json::array();
            // The answer carries the new sign-in codes, so the page can show them straight after
            // the import.
            for (const NewPupil& pupil : *added) {
              list.push_back({{"name", pupil.name}, {"code", pupil.code}});
            }
            return jsonAnswer({{"added", list}}, 201);
          }));
  server.Get(R"(/api/teacher/classes/(\d+)/table)",
             forTeacher(context, Asks::Read,
                        [&context](const httplib::Request& request, const TeacherIn& in) {
                          const std::optional<ClassInfo> info =
                              ownClass(context, in, request.matches[1].str());
                          if (!info) return noSuch("class");
                          const json table = classTableOf(context, *info);
                          // A null table means that the scratch folder could not be made, which is
                          // 503 and not an empty class.
                          return table.is_null() ? cannotRead() : jsonAnswer(table);
                        }));
  server.Get(
      R"(/api/teacher/classes/(\d+)/hardest)",
      forTeacher(
          context, Asks::Read, [&context](const httplib::Request& request, const TeacherIn& in) {
            const std::optional<ClassInfo> info = ownClass(context, in, request.matches[1].str());
            if (!info) return noSuch("class");
            const PupilFolders folders(context.store, context.store.pupilsOf(info->id));
            if (!folders.ok()) return cannotRead();
            // The JSON is complete before `folders` goes out of scope and takes the files with it.
            return jsonAnswer(classHardest(folders.children()));
          }));
  server.Get(
      R"(/api/teacher/classes/(\d+)/cards\.pdf)",
      forTeacher(
          context, Asks::Read, [&context](const httplib::Request& request, const TeacherIn& in) {
            const std::optional<ClassInfo> info = ownClass(context, in, request.matches[1].str());
            if (!info) return noSuch("class");
            std::vector<CardPupil> cards;
            // Names and codes come from the store alone, so no disks are laid out. A class without
            // pupils gives a PDF of one blank sheet.
            for (const Pupil& pupil : context.store.pupilsOf(info->id)) {
              cards.push_back({pupil.name, pupil.code});
            }
            std::optional<std::string> pdf = signInCardsPdf(info->name, info->code, cards);
            if (!pdf) return cannotRead();
            return fileAnswer(std::move(*pdf), "application/pdf", "cards.pdf");
          }));
  server.Get(
      R"(/api/teacher/classes/(\d+)/report\.pdf)",
      forTeacher(
          context, Asks::Read, [&context](const httplib::Request& request, const TeacherIn& in) {
            const std::optional<ClassInfo> info = ownClass(context, in, request.matches[1].str());
            if (!info) return noSuch("class");
            const std::vector<Pupil> pupils = context.store.pupilsOf(info->id);
            // The default, Everything, is needed here: the pictures come from pupilPage, which
            // reads more than the class table does.
            const PupilFolders folders(context.store, pupils);
            if (!folders.ok()) return cannotRead();
            json table = classTable(folders.members(), todayOf(context));
            std::vector<json> pages;
            // Table rows, members and pages share one index, and classReportPdf pairs them the
            // same way. The school's names replace the ones from the disks, as in classTableOf.
            for (std::size_t n = 0; n < pupils.size(); ++n) {
              table["rows"][n]["name"] = pupils[n].name;
              pages.push_back(pupilPage(folders.members()[n].child, todayOf(context)));
            }
            std::optional<std::string> pdf = classReportPdf(info->name, table, pages);
            if (!pdf) return cannotRead();
            return fileAnswer(std::move(*pdf), "application/pdf", "report.pdf");
          }));
  server.Get(
      R"(/api/teacher/classes/(\d+)/class\.csv)",
      forTeacher(
          context, Asks::Read, [&context](const httplib::Request& request, const TeacherIn& in) {
            const std::optional<ClassInfo> info = ownClass(context, in, request.matches[1].str());
            if (!info) return noSuch("class");
            const PupilFolders folders(context.store, context.store.pupilsOf(info->id));
            if (!folders.ok()) return cannotRead();
            // The export is written inside the scratch folder and so disappears with it. The file
            // is read into memory before the handler returns.
            const fs::path out = folders.root() / "export";
            if (!exportClassSummary(folders.children(), out, todayOf(context)).ok) {
              return cannotRead();
            }
            std::optional<std::string> csv = fileText(out / "class.csv");
            if (!csv) return cannotRead();
            return fileAnswer(std::move(*csv), "text/csv; charset=utf-8", "class.csv");
          }));
  server.Get(
      R"(/api/teacher/classes/(\d+)/plans)",
      forTeacher(
          context, Asks::Read, [&context](const httplib::Request& request, const TeacherIn& in) {
            const std::optional<ClassInfo> info = ownClass(context, in, request.matches[1].str());
            if (!info) return noSuch("class");
            const std::vector<Pupil> pupils = context.store.pupilsOf(info->id);
            const PupilFolders folders(context.store, pupils);
            if (!folders.ok()) return cannotRead();
            json plans = json::array();
            for (const StoredPlan& plan : plansOfClass(context, info->id)) {
              int met = 0;
              int of = 0;
              // "of" counts the pupils who were sent the plan and are in the class now. If a plan
              // went to five and one has since moved to another class, `of` is 4. `met` counts
              // those of them whose disk fulfils the plan at this moment; nothing about it is
              // stored.
              for (const ClassMember& member : folders.members()) {
                if (std::find(plan.pupils.begin(), plan.pupils.end(), member.id) ==
                    plan.pupils.end()) {
                  continue;
                }
                ++of;
                // planMet's yes or no is added as 1 or 0.
                met += planMet(Folder(member.child.folder, kWholeNumberDisk), plan.plan);
              }
              plans.push_back(
                  {{"id", plan.id}, {"words", plan.words}, {"pupils", of}, {"met", met}});
            }
            return jsonAnswer({{"plans", plans}, {"rule", kPlanMetRule}});
          }));
  server.Post(
      R"(/api/teacher/classes/(\d+)/plans)",
      forTeacher(
          context, Asks::Change, [&context](const httplib::Request& request, const TeacherIn& in) {
            const std::optional<ClassInfo> info = ownClass(context, in, request.matches[1].str());
            if (!info) return noSuch("class");
            const JsonBody body = parseJsonBody(request.body);
            if (body.refused) return *body.refused;
            const std::optional<WorkPlan> plan = planOf(body.value);
            if (!plan) {
              return refusal(400, "bad_plan",
                             "a plan wants a focus, a time-test goal or an all-facts goal");
            }
            const std::vector<Pupil> all = context.store.pupilsOf(info->id);
            std::vector<Pupil> chosen;
            // Without a "pupils" entry this is an empty list, which further down means the whole
            // class. The reference is to a temporary value and keeps it alive until the handler
            // ends.
            const json& named = body.value.value("pupils", json::array());
            if (!named.is_array()) return refusal(400, "bad_plan", "pupils are a list");
            for (const json& id : named) {
              // Searched among this class's pupils only, so a pupil of another class is not found.
              // An entry that is not a whole number matches nobody and ends in the same 404.
              const auto at = std::find_if(all.begin(), all.end(), [&](const Pupil& p) {
                return id.is_number_integer() && p.id == id.get<std::int64_t>();
              });
              // Refuses the request as a whole, before a disk has been touched.
              if (at == all.end()) return noSuch("pupil");
              chosen.push_back(*at);
            }
            if (named.empty()) chosen = all;
            // The disks are written before the plan is recorded, so a plan that could not be sent
            // does not turn up in the list.
            if (!sendPlan(context, *plan, chosen)) return cannotRead();
            json stored = body.value;
            // The list is written out anew with the pupils really chosen. A plan for the whole
            // class thus keeps the ids of that day, and a pupil who joins later is not counted
            // under it.
            stored["pupils"] = json::array();
            for (const Pupil& pupil : chosen) stored["pupils"].push_back(pupil.id);
            const std::int64_t id =
                context.store.addPlan(info->id, stored.dump(), context.now_ms());
            return jsonAnswer({{"id", id}, {"words", planWords(*plan)}, {"pupils", chosen.size()}},
                              201);
          }));
  server.Get(R"(/api/teacher/pupils/(\d+))",
             forTeacher(context, Asks::Read,
                        [&context](const httplib::Request& request, const TeacherIn& in) {
                          const std::optional<OwnPupil> own =
                              ownPupil(context, in, request.matches[1].str());
                          if (!own) return noSuch("pupil");
                          const PupilFolders folders(context.store, {own->pupil});
                          if (!folders.ok()) return cannotRead();
                          // One pupil was laid out, so front() is that pupil. What the disks do
                          // not know, or know only in short, is added from the store: the id, the
                          // full name and the class.
                          json page = pupilPage(folders.members().front().child, todayOf(context));
                          page["id"] = own->pupil.id;
                          page["name"] = own->pupil.name;
                          page["class"] = {{"id", own->in_class.id}, {"name", own->in_class.name}};
                          return jsonAnswer(page);
                        }));
  server.Get(
      R"(/api/teacher/pupils/(\d+)/export/([a-z_]+)\.csv)",
      forTeacher(
          context, Asks::Read, [&context](const httplib::Request& request, const TeacherIn& in) {
            const std::optional<OwnPupil> own = ownPupil(context, in, request.matches[1].str());
            if (!own) return noSuch("pupil");
            const std::string file = request.matches[2].str();
            // Checked before the disks are laid out. The name becomes part of a path and of the
            // answer's file name below, and from here on it is one of the fixed list.
            if (std::find(kPupilExports.begin(), kPupilExports.end(), file) ==
                kPupilExports.end()) {
              return refusal(404, "no_file", "there is no such export file");
            }
            const PupilFolders folders(context.store, {own->pupil});
            if (!folders.ok()) return cannotRead();
            const Child& child = folders.members().front().child;
            const fs::path out = folders.root() / "export";
            // Its result is not looked at: if the wanted file was not written, fileText gives
            // nothing and the answer is 503.
            exportResults(child, out);
            // exportResults puts a child's files into a folder of the child's own, hence the extra
            // step in the path.
            std::optional<std::string> csv =
                fileText(out / exportFolderName(child) / (file + ".csv"));
            if (!csv) return cannotRead();
            return fileAnswer(std::move(*csv), "text/csv; charset=utf-8", file + ".csv");
          }));
  server.Get(
      R"(/api/teacher/pupils/(\d+)/certificate\.pdf)",
      forTeacher(
          context, Asks::Read, [&context](const httplib::Request& request, const TeacherIn& in) {
            const std::optional<OwnPupil> own = ownPupil(context, in, request.matches[1].str());
            if (!own) return noSuch("pupil");
            const PupilFolders folders(context.store, {own->pupil});
            if (!folders.ok()) return cannotRead();
            const Child& child = folders.members().front().child;
            // What the certificate is for: an operation's name, such as "addition", or "plan-" and
            // the plan's id, such as "plan-12". The claim is checked against the pupil's disk
            // here, not taken from the page.
            const std::string what = request.get_param_value("for");
            std::string achievement;
            const ClassRow row = classRow(child, todayOf(context));
            for (std::size_t k = 0; k < kOperationNames.size(); ++k) {
              // Division has 90 facts, as none starts with 0; the other three have 100.
              const int all = k == 3 ? 90 : 100;
              // An empty optional equals no number, so a pupil whose history cannot be read gets
              // no certificate for mastery.
              if (what == kOperationNames[k] && row.mastered[k] == all) {
                achievement = std::string("has mastered the ") + kOperationNames[k] + " facts";
              }
            }
            if (what.starts_with("plan-")) {
              for (const StoredPlan& plan : plansOfClass(context, own->in_class.id)) {
                // Three things have to hold: the id is that of a plan of the pupil's present
                // class, the plan was sent to this pupil, and the disk meets it now. The id is
                // compared as text, so "plan-012" does not find plan 12.
                if ("plan-" + std::to_string(plan.id) == what &&
                    std::count(plan.pupils.begin(), plan.pupils.end(), own->pupil.id) &&
                    planMet(Folder(child.folder, kWholeNumberDisk), plan.plan)) {
                  achievement = "has met the work plan: " + plan.words;
                }
              }
            }
            // Nothing matched: the goal is not reached, or "for" was missing or unknown.
            if (achievement.empty()) {
              return refusal(409, "not_met", "the pupil has not done that yet");
            }
            std::optional<std::string> pdf =
                certificatePdf(own->pupil.name, own->in_class.name, achievement,
                               isoDate(todayOf(context)), in.teacher.name);
            if (!pdf) return cannotRead();
            return fileAnswer(std::move(*pdf), "application/pdf", "certificate.pdf");
          }));
  server.Post(
      R"(/api/teacher/pupils/(\d+)/(rename|move|remove|restore))",
      forTeacher(
          context, Asks::Change, [&context](const httplib::Request& request, const TeacherIn& in) {
            const std::optional<OwnPupil> own = ownPupil(context, in, request.matches[1].str());
            if (!own) return noSuch("pupil");
            const std::string change = request.matches[2].str();
            const std::int64_t id = own->pupil.id;
            // These two need no body, so they are dealt with before one is parsed. Both set or
            // clear the same mark, with the time of the change.
            if (change == "remove" || change == "restore") {
              context.store.setPupilRemoved(id, change == "remove", context.now_ms());
              return noContent();
            }
            const JsonBody body = parseJsonBody(request.body);
            if (body.refused) return *body.refused;
            if (change == "rename") {
              const std::optional<std::string> typed = stringField(body.value, "name");
              // checkedName gives the form of the name to be stored, or nothing when it is not
              // allowed. A missing name takes the same way out.
              const std::optional<std::string> name = typed ? checkedName(*typed) : std::nullopt;
              if (!name) {
                return refusal(400, "bad_name",
                               "a name is 1-30 letters, digits, blanks, \"-\", \"'\" or \".\"");
              }
              // The key made from the name goes to the store along with it, and a result other
              // than Done is reported as a name already in use.
              if (context.store.renamePupil(id, *name, nameKey(*name)) != Added::Done) {
                return refusal(409, "duplicate", "the class has a pupil of that name");
              }
              return noContent();
            }
            // A missing "class" gives null, which is not a whole number and so ends in the 404
            // below.
            const json& to = body.value.value("class", json());
            // The target has to be the teacher's own class as well, so a pupil cannot be moved to
            // a colleague.
            const std::optional<ClassInfo> target =
                to.is_number_integer()
                    ? ownClass(context, in, std::to_string(to.get<std::int64_t>()))
                    : std::nullopt;
            if (!target) return noSuch("class");
            // The move needs a new sign-in code, since the old one may already belong to someone
            // in the target class.
            const std::optional<std::string> code = freeCode(context, target->id);
            if (!code || context.store.movePupil(id, target->id, *code) != Added::Done) {
              return refusal(409, "duplicate", "that class has a pupil of that name");
            }
            // The new code is sent back because the pupil's old one no longer holds and the
            // teacher has to pass this one on.
            return jsonAnswer({{"code", *code}});
          }));
}

}  // namespace calc::server
