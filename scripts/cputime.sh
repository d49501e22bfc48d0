# Sourced by the build and test scripts: the CPU seconds (user and system) that the calling shell's
# finished children have used so far, to print beside each phase's wall time. A subshell passes
# its own process id ($BASHPID; $$ names the outer shell there).
alvane_cpu_now() {
  local stat
  stat=$(cat "/proc/${1:-$$}/stat" 2>/dev/null) || { echo 0; return; }
  # Fields after the command name, which is in parentheses and may hold spaces.
  stat=${stat##*) }
  local fields=($stat)
  # cutime and cstime are fields 16 and 17 of the whole line, 14 and 15 after the name.
  echo $(((fields[13] + fields[14]) / $(getconf CLK_TCK)))
}
