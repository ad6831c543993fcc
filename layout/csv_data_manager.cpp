/*
 * Moves layout rows between text and the director's lists, and requests the first enemies and
 * items. Each read or save sets namePath first, because the file or resource name is built from it
 * and the director's stage number. Text that is read goes through ReadText into one list; objects
 * to be saved are captured into rowData, which WriteRows composes and writes. The boot routines
 * wait briefly, then size their request by the rows those lists hold.
 */
#include "layout/csv_data_manager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/game_object.h"
#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "stage/stage.h"
#include "stage/stage_context.h"

namespace gl {

CsvDataManager* CsvDataManager::inst = nullptr;
StageLink CsvDataManager::main;

namespace {
// The first placement puts this many of each kind on the track; the rest follow one for
// one as placed objects go back to their pools.
constexpr int kFirstEnemies = 30;
constexpr int kFirstItems = 20;
}  // namespace

void CsvDataManager::Awake() { inst = this; }

void CsvDataManager::Start() { main = Stage::Link(); }

void CsvDataManager::OnDestroy() {
  // A manager that has been replaced must not clear the pointer to its successor.
  if (inst == this) inst = nullptr;
}

// The fallback serves calls made while the link is still empty, such as before any Start has run.
StageContext* CsvDataManager::Director() { return main ? main.context() : Stage::context(); }

std::string CsvDataManager::getPath() const {
  const StageContext* director = Director();
  // Stage 7 with "_item.csv" gives a path ending in "/Stage_7_item.csv"; without a director the
  // number is 0.
  const int n = director ? director->stageLevel : 0;
  // A separator between the directory and the name keeps the files inside the data directory.
  return Application::persistentDataPath() + "/Stage_" + std::to_string(n) + namePath;
}

// ---------------------------------------------------------------- reading

bool CsvDataManager::ReadText(const std::string& text, const std::string& source,
                              std::vector<ObjectPositionData>& list) {
  const LayoutReadResult result = LayoutText::Read(text, list, _data, buff);
  if (!result.ok) {
    Log::Error("layout " + source + ", " + result.message);
    return false;
  }
  // Read only appends, so the sort covers rows the list already held as well as the new ones.
  SortReverse(list);
  return true;
}

bool CsvDataManager::ReadFile(std::vector<ObjectPositionData>& list) {
  const std::string path = getPath();
  std::string text, error;
  if (!ReadWholeFile(path, kMaxTextBytes, text, error)) {
    Log::Error("layout file " + path + " cannot be read (" + error + ")");
    return false;
  }
  return ReadText(text, path, list);
}

bool CsvDataManager::ReadResource(std::vector<ObjectPositionData>& list) {
  const StageContext* director = Director();
  const std::string name = "Stage_" + std::to_string(director ? director->stageLevel : 0) + namePath;
  const std::optional<std::string> text = Resources::LoadText(name);
  // Only an absent resource stops here; an empty text still goes on to ReadText.
  if (!text) {
    Log::Error("layout text resource " + name + " is missing");
    return false;
  }
  return ReadText(*text, name, list);
}

bool CsvDataManager::Reader(bool type) {
  StageContext* director = Director();
  if (!director) return false;
  namePath = type ? "_item.csv" : "_data.csv";
  return ReadFile(type ? director->itemsData : director->enemysData);
}

bool CsvDataManager::MidderReader(bool type) {
  StageContext* director = Director();
  if (!director) return false;
  // With false this reads the same enemy file into the same list as Reader(false).
  namePath = type ? "_midder.csv" : "_data.csv";
  return ReadFile(type ? director->midderData : director->enemysData);
}

bool CsvDataManager::Reader_2(bool type) {
  StageContext* director = Director();
  if (!director) return false;
  // Resource names carry no ".csv", unlike the file suffixes set in Reader.
  namePath = type ? "_item" : "_data";
  return ReadResource(type ? director->itemsData : director->enemysData);
}

bool CsvDataManager::MidderReader_2(bool type) {
  StageContext* director = Director();
  if (!director) return false;
  namePath = type ? "_midder" : "_data";
  return ReadResource(type ? director->midderData : director->enemysData);
}

void CsvDataManager::SortReverse(std::vector<ObjectPositionData>& list) const { LayoutText::SortReverse(list); }

// ---------------------------------------------------------------- writing

bool CsvDataManager::WriteRows() {
  const std::string path = getPath();
  OutputFile file;
  std::string error;
  if (file.Open(path, error)) {
    file.Write(LayoutText::Compose(rowData));
    // A failed Open and a failed Close both end at the log below, so success is reported only
    // after the file has closed properly.
    if (file.Close(error)) return true;
  }
  Log::Error("layout file " + path + " cannot be written (" + error + ")");
  return false;
}

bool CsvDataManager::Save(bool type) {
  const StageContext* director = Director();
  const GameObject* container = director ? (type ? director->items.get() : director->enemys.get()) : nullptr;
  // Without its container there is nothing to capture: the layout file stays as it is.
  if (!container) return false;
  // Drops rows an earlier SaveMidder left behind, which would otherwise land in this file; the
  // next SaveMidder therefore starts a new collection.
  rowData.clear();
  namePath = type ? "_item.csv" : "_data.csv";
  // Takes direct children only, in child order; an empty container still rewrites the file,
  // without rows.
  for (const Transform* child : container->transform().children()) rowData.push_back(LayoutText::Capture(*child));
  const bool written = WriteRows();
  // The rows of this file must not reach the minion file written next.
  rowData.clear();
  return written;
}

bool CsvDataManager::SaveMidder(GameObject& midder, bool /*type*/) {
  namePath = "_midder.csv";
  if (!Director()) return false;
  // rowData is not cleared here: groups of 3 and then 4 children write 3 rows, then all 7.
  for (const Transform* child : midder.transform().children()) rowData.push_back(LayoutText::Capture(*child));
  return WriteRows();
}

// ---------------------------------------------------------------- first placement

void CsvDataManager::BootComp(bool type) {
  if (type) StartRoutine("BooTrue", BooTrue());
  else StartRoutine("BooFalse", BooFalse());
}

Routine CsvDataManager::BooFalse() {
  // The wait lets the other components finish registering (the enemy container among
  // them) before the first placement.
  co_await Wait(0.05);
  // Looked up after the wait, so a director that registers during it is found.
  StageContext* director = Director();
  if (!director) co_return;
  const int n = static_cast<int>(director->enemysData.size());
  // 12 rows request 12 enemies and 80 request 30; with none, the refill is not called.
  if (n > 0) Stage::refill()->EnemySetting(std::min(n, kFirstEnemies));
}

Routine CsvDataManager::BooTrue() {
  co_await Wait(0.05);
  StageContext* director = Director();
  if (!director) co_return;
  const int n = static_cast<int>(director->itemsData.size());
  // Same rule as for enemies, capped at 20.
  if (n > 0) Stage::refill()->ItemSetting(std::min(n, kFirstItems));
}

void CsvDataManager::Operations(OperationVisitor& v) {
  // Each run of the operation calls the lambda and so begins a new routine, wait included.
  v.RoutineOp("BooFalse", [this] { return BooFalse(); });
  v.RoutineOp("BooTrue", [this] { return BooTrue(); });
}

}  // namespace gl
