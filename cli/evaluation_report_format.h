// The findings of quenvar evaluate, for people and for programs.
#pragma once

#include <string>

#include "tuning/evaluation.h"
#include "tuning/evaluation_report.h"

namespace quenvar {

/// "N pairs: C correct (P%), U unchanged, W wrong; top-1 P%, top-3 P%, top-5 P%".
std::string SummaryLine(const Tally& tally);

/// The report as a table for a terminal, ending with SummaryLine.
std::string FormatReportText(const EvaluationReport& report);

/// The report as one JSON object.
std::string FormatReportJson(const EvaluationReport& report);

}  // namespace quenvar
