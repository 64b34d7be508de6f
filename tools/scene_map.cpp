/*
 * Turns a story and the facts found by its check into Graphviz dot text. Small helpers quote and
 * escape names, build a scene's node line and join an exit's answers into a label. sceneMap writes
 * all node declarations before any edge: first the scenes grouped into one cluster per block, then
 * the targets that are no scene, then the endings that occur. It then draws one edge per way out,
 * from the scene's quoted id to a quoted scene id or to an ending node.
 */
#include "tools/scene_map.h"

#include <algorithm>
#include <set>

namespace mk {
namespace {

// Puts a backslash before each quote and backslash, so a"b comes out as a\"b and can sit inside a
// dot string.
std::string escaped(std::string_view s) {
  std::string out;
  for (const char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string dotText(std::string_view s) { return "\"" + escaped(s) + "\""; }

// A label of two lines.
std::string dotText(std::string_view first, std::string_view second) {
  // The backslash-n between the two parts is left for Graphviz, which reads it as a line break
  // inside the label.
  return "\"" + escaped(first) + "\\n" + escaped(second) + "\"";
}

// An ending node is named by an at sign and the ending's name, so its declaration and every edge
// into it build the same string.
std::string endingNode(Ending e) { return dotText("@" + std::string(endingName(e))); }

std::string sceneNode(const SceneFacts& s) {
  // With no heading the label just repeats the id; otherwise the id stands above the heading.
  std::string out = dotText(s.id) + " [label=" + (s.heading.empty() ? dotText(s.id) : dotText(s.id, s.heading));
  // Dashed when no answer changed where the scene leads.
  if (!s.hasPrompt) out += ", style=dashed";
  return out + "];\n";
}

std::string joined(const std::set<std::string>& answers) {
  std::vector<std::string> sorted(answers.begin(), answers.end());
  std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    // Shorter answers first, equal lengths in alphabetical order: {"6325", "x", "1"} gives 1, x,
    // 6325.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  std::string out;
  for (const std::string& a : sorted) out += (out.empty() ? "" : ", ") + a;
  return out;
}

}  // namespace

std::string sceneMap(const Story& story, const StoryFacts& facts) {
  std::string out = "digraph story {\n";
  out += "  node [shape=box, fontname=\"Helvetica\", fontsize=10];\n";
  out += "  edge [fontname=\"Helvetica\", fontsize=9];\n";

  // The scenes, block by block; a scene in no block stands outside.
  for (std::size_t b = 0; b <= story.blockNames.size(); ++b) {
    std::string nodes;
    for (const SceneFacts& s : facts.scenes) {
      const auto it = story.blockOf.find(s.id);
      // A scene missing from blockOf gets the index one past the last block, which only the loop's
      // extra last pass handles.
      const std::size_t block = it == story.blockOf.end() ? story.blockNames.size() : it->second;
      // Clustered scenes are indented one level deeper than the loose ones.
      if (block == b) nodes += (b < story.blockNames.size() ? "    " : "  ") + sceneNode(s);
    }
    // On the last pass the loose scenes go straight into the graph; a block whose scenes are all
    // absent gets no cluster at all.
    if (b == story.blockNames.size()) {
      out += nodes;
    } else if (!nodes.empty()) {
      // The cluster_ prefix makes Graphviz draw the subgraph as a labelled box around its scenes.
      out += "  subgraph cluster_" + std::to_string(b) + " {\n    label=" + dotText(story.blockNames[b]) + ";\n";
      out += nodes + "  }\n";
    }
  }

  // Targets that are no scene: still to be written, or a fault.
  std::set<std::string, decltype(&sceneIdLess)> absent(sceneIdLess);
  std::set<Ending> endings;
  for (const SceneFacts& s : facts.scenes) {
    for (const auto& [to, exit] : s.exits) {
      if (to.first != Ending::kNone) endings.insert(to.first);
      // Only scene targets absent from the table are collected; sceneIdLess orders them, so 9 is
      // written before 10.
      if (to.first == Ending::kNone && !story.table.find(to.second)) absent.insert(to.second);
    }
  }
  // A frozen ending gets an edge to the next-morning node at the end, so that node must be
  // declared as well.
  if (endings.count(Ending::kFrozen)) endings.insert(Ending::kNextMorning);
  for (const std::string& id : absent) {
    const bool later = story.writtenLater.count(id) > 0;
    // Targets listed as written later are dotted; any other missing target is drawn in red.
    out += "  " + dotText(id) + " [label=" + dotText(id, later ? "(written later)" : "(no scene)") +
           (later ? ", style=dotted" : ", color=red, fontcolor=red") + "];\n";
  }
  for (const Ending e : kAllEndings) {
    if (!endings.count(e)) continue;
    if (e == Ending::kNextMorning) {
      // The next-morning node names the scene the story starts again at.
      out += "  " + endingNode(e) + " [label=" + dotText("next morning", "-> " + story.start) +
             ", shape=house, style=filled, fillcolor=\"#dddddd\"];\n";
    } else {
      out += "  " + endingNode(e) + " [label=" + dotText("ending:", endingName(e)) +
             ", shape=doubleoctagon, style=filled, fillcolor=\"#ffe9a8\"];\n";
    }
  }

  // The ways out.
  for (const SceneFacts& s : facts.scenes) {
    for (const auto& [to, exit] : s.exits) {
      // Builds the same node names as the declarations above, so each edge joins the declared node
      // rather than making a bare one.
      const std::string target = to.first == Ending::kNone ? dotText(to.second) : endingNode(to.first);
      std::string label = joined(exit.answers);
      // Answers 1 and 2 whose way the clock also decided give "1, 2 (chance)"; with no answers the
      // label reads just "chance".
      if (exit.byChance) label += label.empty() ? "chance" : " (chance)";
      std::vector<std::string> attributes;
      if (!label.empty()) attributes.push_back("label=" + dotText(label));
      // Dashed when the way is taken whatever the answer.
      if (exit.continuation) attributes.push_back("style=dashed");
      std::string line = "  " + dotText(s.id) + " -> " + target;
      if (!attributes.empty()) {
        line += " [";
        for (std::size_t i = 0; i < attributes.size(); ++i) line += (i ? ", " : "") + attributes[i];
        line += "]";
      }
      out += line + ";\n";
    }
  }
  // The frozen ending leads on to the next morning, shown as a dashed edge between the two ending
  // nodes.
  if (endings.count(Ending::kFrozen)) {
    out += "  " + endingNode(Ending::kFrozen) + " -> " + endingNode(Ending::kNextMorning) + " [style=dashed];\n";
  }
  return out + "}\n";
}

}  // namespace mk
