# Copies the page's files into OUT, putting the build stamp (a hash of the
# game's module and content) where they say {{BUILD}}: the page asks for
# juros.wasm?v=<stamp> and the like, so a browser never mixes two builds.
file(SHA256 "${OUT}/juros.wasm" wasm)
file(SHA256 "${OUT}/juros.js" js)
file(SHA256 "${OUT}/juros.data" data)
string(SHA256 stamp "${wasm}${js}${data}")
string(SUBSTRING "${stamp}" 0 12 stamp)
file(GLOB files "${PAGE}/*")
foreach(file ${files})
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" text)
  string(REPLACE "{{BUILD}}" "${stamp}" text "${text}")
  file(WRITE "${OUT}/${name}.tmp" "${text}")
  file(RENAME "${OUT}/${name}.tmp" "${OUT}/${name}")
endforeach()
file(SIZE "${OUT}/juros.wasm" wasm_size)
file(SIZE "${OUT}/juros.data" data_size)
file(SIZE "${OUT}/juros.js" js_size)
file(WRITE "${OUT}/build.json.tmp"
  "{\"build\": \"${stamp}\", \"bytes\": {\"juros.js\": ${js_size}, \"juros.wasm\": ${wasm_size}, \"juros.data\": ${data_size}}}\n")
file(RENAME "${OUT}/build.json.tmp" "${OUT}/build.json")
