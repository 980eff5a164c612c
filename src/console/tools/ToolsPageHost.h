// What the tools and services pages ask of the main window and the product besides their
// page services: the wizards of support questions, suggestions and file submissions, the
// alert library's bulletins and the update engine's vulnerability tool. The page table's
// factory builds the product's host (ToolsPageHostFor); tests build one that records calls.
// A member left empty makes its link do nothing.
#pragma once

#include <functional>

class PageServices;

struct ToolsPageHost {
  std::function<void()> startSupportQuestion;
  std::function<void()> startSuggestion;
  std::function<void()> startFileSubmission;
  std::function<void()> showBulletins;
  std::function<void()> runVulnerabilityTool;
};

// The product's host for the tools and services pages of `owner`.
ToolsPageHost ToolsPageHostFor(PageServices& services);
