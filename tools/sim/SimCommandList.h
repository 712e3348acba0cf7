// The subcommands of pomerel-sim, one line each: name, function, arguments, what it does.
// A new subcommand is one source file defining `int Function(const SimArgs&)` plus one line here.
// Included twice by SimCommand.h (declarations) and SimCommand.cpp (the table); no include guard.
POMEREL_SIM_COMMAND("level-fmt", RunLevelFmt, "FILE", "print the level text written back as the game writes it")
POMEREL_SIM_COMMAND("level-info", RunLevelInfo, "FILE", "print the level's id, moves, star thresholds and usable colours as one JSON line")
POMEREL_SIM_COMMAND("play", RunPlay, "(--level N | --level-file FILE) [--runs R] [--seed S] [--bot random|greedy] [--boosters rocket,bomb,rainbow] [--record FILE] [--plays FILE] [--json]", "play the level R times with a bot and print runs, wins, winRate, avgMovesUsed, stars, avgScore, taps, tapsPerSecond")
POMEREL_SIM_COMMAND("tap", RunTap, "(--level N | --level-file FILE) [--seed S] TAP [TAP ...] [--json]", "make the taps (X,Y, hammer@X,Y, horizontal@X,Y, vertical@X,Y, shuffle) and print state, score, movesLeft, goalsLeft, refused and the board")
POMEREL_SIM_COMMAND("replay", RunReplay, "FILE", "play a recorded game again; exits 1 naming the first difference")
