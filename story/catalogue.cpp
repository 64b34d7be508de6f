#include "story/catalogue.h"

namespace mk {

SceneTable storyCatalogue() {
  SceneTable table;
  addValleyMeetingScenes(table);
  addMorningScenes(table);
  addEscapeScenes(table);
  addFlightScenes(table);
  addValleyFestivalScenes(table);
  addForestEdgeScenes(table);
  return table;
}

}  // namespace mk
