# Writes the teacher's guide of the content (teacher.guide in
# content/Popups/popups.json, the text the game shows in its own window) as a
# page of the web build: OUT/guia-do-professor.html. The text's tags <b> and
# <sup> are HTML already; its blank lines part paragraphs, its line breaks
# break lines.
file(READ "${POPUPS}" json)
string(JSON title GET "${json}" teacher guide title)
string(JSON text GET "${json}" teacher guide page)
foreach(var title text)
  string(REPLACE "&" "&amp;" ${var} "${${var}}")
  # Only the text's own tags stay tags.
  string(REPLACE "<" "&lt;" ${var} "${${var}}")
  string(REPLACE ">" "&gt;" ${var} "${${var}}")
  foreach(tag b /b sup /sup)
    string(REPLACE "&lt;${tag}&gt;" "<${tag}>" ${var} "${${var}}")
  endforeach()
endforeach()
string(REPLACE "\n\n" "\r" text "${text}")
string(REPLACE "\n" "<br>\n" text "${text}")
string(REPLACE "\r" "</p>\n<p>" text "${text}")
file(WRITE "${OUT}/guia-do-professor.html.tmp" "<!doctype html>
<html lang=\"pt-BR\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>Juros: ${title}</title>
<style>
  body { margin: 0; padding: 1.2em; background: #f4ead5; color: #1f2a36;
    font-family: \"DejaVu Sans\", Verdana, sans-serif; line-height: 1.5; }
  main { max-width: 46em; margin: 0 auto; }
  h1 { font-size: 1.7em; }
</style>
</head>
<body>
<main>
<h1>Juros: ${title}</h1>
<p>${text}</p>
</main>
</body>
</html>
")
file(RENAME "${OUT}/guia-do-professor.html.tmp" "${OUT}/guia-do-professor.html")
