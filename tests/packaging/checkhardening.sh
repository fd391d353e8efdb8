#!/usr/bin/env bash
# Checks the hardening of installed Linux programs (cmake/hardening.cmake) on
# the programs themselves, and prints a report for each:
# - a dynamically linked program passes hardening-check (devscripts): PIE,
#   the stack protector, RELRO and immediate binding; FORTIFY_SOURCE shows
#   there only when a call writes to an object whose size the compiler
#   knows, so its line is reported, not required;
# - a static program (ds1tool, static-pie) imports nothing for
#   hardening-check to look at: readelf shows the ELF type DYN without an
#   interpreter (PIE), GNU_RELRO and the NOW flag; with its symbols (an
#   unstripped install), the fortified functions it calls;
# - every program: the function that starts it (main, or what main hands on
#   to) reads the stack canary, and main begins with endbr64 (control-flow
#   protection). Debian 12's C start files carry no IBT/SHSTK property, so
#   no program there is marked as a whole and hardening-check's own test of
#   that is left out; stack-clash probes show only in frames larger than a
#   page, which these programs may not have.
# usage: checkhardening.sh PROGRAM...
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(uname -m)" = x86_64 ] || { echo "hardening: only checked on x86_64"; exit 0; }

# disassemble PROGRAM ADDRESS BYTES: the instructions from ADDRESS on, one a line
disassemble() {
  objdump -d --no-show-raw-insn -M intel --start-address="$2" --stop-address=$(($2 + $3)) "$1" |
    sed -n 's/^ *[0-9a-f]*:\t//p'
}

for program in "$@"; do
  [ -x "$program" ] || fail "$program is not installed"
  headers=$(readelf -lW "$program")
  echo "$program:"
  grep -q '^Elf file type is DYN' <<<"$headers" || fail "$program is not position-independent"

  # main: its address is what _start passes to __libc_start_main; it or the
  # function it hands on to (ds1tool's entry) reads the stack canary
  entry=$(readelf -hW "$program" | sed -n 's/^ *Entry point address: *//p')
  main=$(disassemble "$program" "$entry" 64 | sed -nE '/^lea +rdi,/{s/^.*# +(0x)?([0-9a-f]+).*$/0x\2/p;q}')
  [ -n "$main" ] || fail "$program: no main found from its entry point $entry"
  code=$(disassemble "$program" "$main" 96)
  [ "$(head -n1 <<<"$code")" = endbr64 ] || fail "$program: main does not begin with endbr64"
  starter=main
  if ! grep -q 'fs:0x28' <<<"$code"; then
    next=$(sed -nE '/^(call|jmp) +(0x)?[0-9a-f]+( .*)?$/{s/^[a-z]+ +(0x)?([0-9a-f]+).*$/0x\2/p;q}' <<<"$code")
    [ -n "$next" ] || fail "$program: main reads no stack canary and calls nothing"
    code=$(disassemble "$program" "$next" 96)
    starter="the function main hands on to"
  fi
  grep -q 'fs:0x28' <<<"$code" || fail "$program: $starter reads no stack canary"

  if grep -q 'Requesting program interpreter' <<<"$headers"; then
    hardening-check --nocfprotection --nofortify "$program" | tail -n +2 ||
      fail "hardening-check: $program lacks the hardening above"
  else
    echo " Position Independent Executable: yes (static-pie)"
    echo " Stack protected: yes ($starter reads the stack canary)"
    if grep -q ' \.symtab ' <<<"$(readelf -SW "$program")"; then
      fortified=$(nm "$program" | sed -n 's/^[0-9a-f]* [Tt] \(__[a-z]*_chk\)$/\1/p' | sort -u | tr '\n' ' ')
      [ -n "$fortified" ] || fail "$program calls no fortified function"
      echo " Fortify Source functions: yes (${fortified% })"
    else
      echo " Fortify Source functions: not to be seen in a stripped static program"
    fi
    grep -q '^ *GNU_RELRO' <<<"$headers" || fail "$program has no RELRO"
    echo " Read-only relocations: yes"
    grep -Eq '\(FLAGS_1\).*\bNOW\b' <<<"$(readelf -dW "$program")" || fail "$program is not bound at once"
    echo " Immediate binding: yes"
  fi
  echo " Control-flow protection: yes (main begins with endbr64)"
done
