#!/usr/bin/env bash
# Passes when quiz.exe imports nothing but DLLs that come with Windows itself.
# Usage: windows_imports_test.sh OBJDUMP QUIZ_EXE
set -euo pipefail
objdump=$1
exe=$2

imports=$("$objdump" -p "$exe" | awk '/DLL Name:/ { print tolower($3) }')
if [[ -z $imports ]]; then
  echo "no imports found in $exe" >&2
  exit 1
fi
echo "imports: ${imports//$'\n'/ }"
foreign=$(grep -vxE 'kernel32\.dll|msvcrt\.dll|ntdll\.dll|advapi32\.dll|user32\.dll|api-ms-win-[a-z0-9-]+\.dll' <<<"$imports" || true)
if [[ -n $foreign ]]; then
  echo "needs DLLs that Windows does not have: ${foreign//$'\n'/ }" >&2
  exit 1
fi
