#!/bin/sh
# npm_packages.sh SOURCE_DIR FOLDER: installs the npm packages that
# SOURCE_DIR's package-lock.json pins into FOLDER/node_modules, unless that
# lock is what is installed there already.
set -eu
source=$1
folder=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/require_tool.sh"
require_tool npm npm
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
installed=$folder/node_modules/.quimo-installed-lock.json
if cmp -s "$source/package-lock.json" "$installed"; then
    echo "npm packages: as pinned, in $folder/node_modules"
    exit 0
fi
cp "$source/package.json" "$source/package-lock.json" "$folder/"
cd "$folder"
npm ci --no-audit --no-fund --loglevel=error
cp package-lock.json "$installed"
echo "npm packages: installed as pinned, in $folder/node_modules"
