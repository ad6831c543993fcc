#pragma once
// Reads and writes the stage's layout rows: from the layout text resources that ship with
// the app, from and to the layout files in the data directory, and from objects placed by
// hand in a stage scene. These are authoring tools; during play the rows come with the
// stage scene. It also runs the director's first placement, a moment after the scene starts.
#include <string>
#include <vector>

#include "layout/layout_text.h"
#include "stage/object_position_data.h"
#include "platform/component.h"
#include "stage/stage.h"

namespace gl {

class GameObject;

class CsvDataManager final : public Component {
 public:
  // The last manager created wins.
  static CsvDataManager* inst;
  // The director's stage parts, taken when the scene starts.
  static StageLink main;

  std::vector<LayoutRowText> rowData;  // rows waiting to be written
  ObjectPositionData _data;            // the row being read
  std::vector<float> buff;             // its values
  std::string namePath;                // the suffix of the layout being read or written

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The data directory, a separator, then "Stage_" + the stage number + namePath.
  std::string getPath() const;

  // Layout files: items (true) or enemies (false); minions (true) or enemies (false).
  // Each appends the rows to the director's list, then sorts it; false when the file is
  // missing or a field is not a number (the rows before it stay, unsorted).
  bool Reader(bool type);
  bool MidderReader(bool type);
  // The same from the layout text resources.
  bool Reader_2(bool type);
  bool MidderReader_2(bool type);
  void SortReverse(std::vector<ObjectPositionData>& list) const;

  // Writes the item (true) or enemy (false) objects of the stage to their layout file.
  bool Save(bool type);
  // Adds the objects under `midder` to the minion rows and writes them all to the minion
  // file; several groups written one after another end up in one file.
  bool SaveMidder(GameObject& midder, bool type);

  // Starts the first placement of enemies (false) or items (true).
  void BootComp(bool type);

  void Operations(OperationVisitor& v) override;

 private:
  Routine BooFalse();
  Routine BooTrue();
  // The director taken at the start, or else the one registered now.
  static StageContext* Director();
  bool ReadFile(std::vector<ObjectPositionData>& list);
  bool ReadResource(std::vector<ObjectPositionData>& list);
  bool ReadText(const std::string& text, const std::string& source, std::vector<ObjectPositionData>& list);
  bool WriteRows();
};

}  // namespace gl
