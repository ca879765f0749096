<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="juros_objects" tilewidth="100" tileheight="100" tilecount="5" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="100" height="100" source="editor/01_player.svg"/>
 </tile>
 <tile id="1">
  <image width="100" height="100" source="editor/02_contract.svg"/>
 </tile>
 <tile id="2">
  <image width="100" height="100" source="editor/03_spikes.svg"/>
 </tile>
 <tile id="3">
  <image width="100" height="100" source="editor/04_hole.svg"/>
 </tile>
 <tile id="4">
  <image width="100" height="100" source="editor/05_door.svg"/>
 </tile>
</tileset>
