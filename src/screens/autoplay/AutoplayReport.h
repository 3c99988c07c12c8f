// AutoplayReport: what the autoplay bot tells about its run on standard output. One line per attempt,
// "level <number>: won|lost, <broken>/<total> obstacles, <frames> frames" (with --stats also the memory
// the process holds and its heap in use), lines for the chests it opened, and when the attempts asked for are
// played (or the bot got stuck) the summary "autoplay: <played> played, <won> won, <lost> lost", after which
// the game quits: with exit code 0 when every attempt ended in a win or a loss, 1 otherwise.
#pragma once

#include <string>

namespace Kel {

class AutoplayReport {
 public:
  // `attempts` to play before quitting (0 plays on); `withMemory` adds the resident memory to the lines.
  AutoplayReport(int attempts, bool withMemory);

  void AttemptStarted(int level, long frame);
  void AttemptEnded(bool won, int broken, int total, long frame);
  bool InAttempt() const { return inAttempt; }
  // Frames since the attempt began.
  long AttemptFrames(long frame) const { return frame - startFrame; }
  // The attempts asked for are all played.
  bool Done() const { return attempts > 0 && played >= attempts; }
  // Another line of the run (the chests).
  static void Line(const std::string& text);
  // Something stopped answering: tells what and for how many frames, and ends the run as failed.
  void Stuck(const std::string& what, long frames);
  // Prints the summary and asks the game to quit; once.
  void Finish();

  int Played() const { return played; }
  int Won() const { return won; }
  int Lost() const { return lost; }
  bool Finished() const { return finished; }

 private:
  int attempts;
  bool withMemory;
  bool inAttempt = false;
  bool stuck = false;
  bool finished = false;
  int level = 0;
  long startFrame = 0;
  int played = 0;
  int won = 0;
  int lost = 0;
};

}  // namespace Kel
