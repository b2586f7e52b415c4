#!/usr/bin/env bash
# Installs what building, running and testing Velmarin need on Debian.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(cmake g++ make qt6-base-dev qt6-translations-l10n fonts-liberation xvfb xauth)
# The sanitizer build and the fuzz harnesses: clang, its sanitizer and
# libFuzzer runtimes, and the symbolizer that names the lines of a finding.
packages+=(clang libclang-rt-dev llvm)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
