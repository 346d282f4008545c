#pragma once
// The balance report of several bot sessions: one session per skill and seed,
// each a headless game of its own (this same program, started again with
// --autoplay --fresh on a data folder of its own under DIR/sessions), up to
// --jobs of them at once; their results are merged into DIR's report. The
// sessions' folders stay (with each one's log) only when one of them failed.
//
//   if (SessionCount(options) > 1) return RunBalanceSessions(options, std::cerr);
#include <ostream>

#include "app/CommandLine.h"

namespace app::bot {

inline constexpr double kDefaultSkill = 0.8;

int SessionCount(const Options& options);
// The exit code: 0 when every session ran and the report was written.
int RunBalanceSessions(const Options& options, std::ostream& log);

}  // namespace app::bot
