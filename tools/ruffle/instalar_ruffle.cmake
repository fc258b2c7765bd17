# SPDX-License-Identifier: GPL-3.0-or-later
# Runs at build time (cmake -P): npm ci in a scratch folder of the build, with
# npm's cache there too, then copies the runtime's files into DESTINO.
file(MAKE_DIRECTORY ${TRABALHO})
file(COPY ${ORIGEM}/package.json ${ORIGEM}/package-lock.json DESTINATION ${TRABALHO})
# Install scripts stay off: the package is plain JavaScript and WebAssembly.
execute_process(
  COMMAND ${NPM} ci --cache ${TRABALHO}/cache --ignore-scripts --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY ${TRABALHO}
  RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "npm could not install Ruffle (exit ${resultado}); the npm registry must be reachable")
endif()

file(REMOVE_RECURSE ${DESTINO})
file(COPY ${TRABALHO}/node_modules/@ruffle-rs/ruffle/
     DESTINATION ${DESTINO}
     FILES_MATCHING PATTERN "*.js" PATTERN "*.wasm" PATTERN "LICENSE*")
